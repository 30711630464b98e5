#include "player/game/battle/enemyaction.h"

#include <gmock/gmock.h>

#include "player/game/battle/battleorder.h"
#include "player/game/battle/battlerules_fixture.h"
#include "player/game/gameswitches.h"

namespace vn::testing::rules {
namespace {

using ::testing::ElementsAre;

class EnemyActionTest : public BattleRulesTest {
 protected:
  EnemyActionTest() {
    for (int m = 0; m < kMagicCount; ++m) SetMagic(m, "M" + std::to_string(m), 0, 10);
  }
  ~EnemyActionTest() override { CurrentOrder = nullptr; }
  // The choice of `e`'s turn; the task is left on the stack.
  TVnEnemyActionTask& Choose(TVnEnemy& e) { return stack.Push<TVnEnemyActionTask>(e); }

  TVnPlayer& a = Member(0, "A", 50);
  TVnPlayer& b = Member(1, "B", 50);
  TVnPlayer& c = Member(2, "C", 50);
  TVnPlayer& d = Member(3, "D", 50);
};

TEST_F(EnemyActionTest, PickPlayerTargetWeighsTheFirstThreeSlotsSixThreeOne) {
  const std::vector<std::string> expected = {"A", "A", "A", "A", "A", "A", "B", "B", "B", "C"};
  for (int r = 0; r < 10; ++r) {
    Script({Draw(r, 10)});
    EXPECT_EQ(SjisToUtf8(PickPlayerTarget()->Name), expected[static_cast<std::size_t>(r)]) << r;
  }
  // A fainted slot, or a slot beyond the party, falls to the first member with HP.
  a.HP = 0;
  Script({Draw(0, 10)});
  EXPECT_EQ(PickPlayerTarget(), &b);
  Party.Members[2] = Party.Members[3] = kNoMember;
  Script({Draw(9, 10)});
  EXPECT_EQ(PickPlayerTarget(), &b);
  // The fourth member only once the first three are down.
  Party.Members[2] = 2;
  Party.Members[3] = 3;
  b.HP = c.HP = 0;
  Script({Draw(6, 10)});
  EXPECT_EQ(PickPlayerTarget(), &d);
}

TEST_F(EnemyActionTest, TheOrdinaryChoiceDrawsAmongWeightedCandidates) {
  struct Case {
    const char* what;
    std::vector<int> abilities;
    std::function<void()> state;
    std::vector<Draw> wanted;
    int action;
    std::string target;  // "" none, "self", or a member's name
  };
  auto nothing = [] {};
  const Case cases[] = {
      {"attack only: always attacks", {0}, nothing, {Draw(3, 4), Draw(6, 10)}, 0, "B"},
      {"attack weighs 4 against guard's 1", {0, 1}, nothing, {Draw(3, 5), Draw(0, 10)}, 0, "A"},
      {"guard on the last fifth", {0, 1}, nothing, {Draw(4, 5)}, 1, ""},
      {"each of 1..7 once: wait", {2, 3, 7}, nothing, {Draw(2, 3)}, 7, ""},
      {"poison once per member it could affect", {0, 16}, nothing, {Draw(7, 8), Draw(2, 4)}, 16, "C"},
      {"poison: the random member is already poisoned, so the first that is not",
       {16}, [this] { b.Poisoned = true; c.Paralysed = true; }, {Draw(1, 2), Draw(1, 4)}, 16, "A"},
      {"heal magic only on a draw of 0 each", {8, 9}, nothing, {Draw(1, 2), Draw(0, 2), Draw(0, 1)}, 9, "self"},
      {"no heal drawn and nothing else: it waits", {8}, nothing, {Draw(1, 2)}, 7, ""},
      {"heal all only on a draw of 0 too, at nobody", {12}, nothing, {Draw(0, 2), Draw(0, 1)}, 12, ""},
      {"vanish without a draw of its own, at nobody", {13}, nothing, {Draw(0, 1)}, 13, ""},
      {"nothing usable: it waits without a draw", {}, nothing, {}, 7, ""},
      {"revive only with a fainted ally", {14}, nothing, {}, 7, ""},
      {"cure only with a poisoned or paralysed ally", {15}, nothing, {}, 7, ""},
      {"damage magic on a member", {28}, nothing, {Draw(0, 1), Draw(9, 10)}, 28, "C"},
      {"raise on itself", {22}, nothing, {Draw(0, 1)}, 22, "self"},
      {"faint while somebody stands", {21}, [this] { a.HP = 0; }, {Draw(0, 1), Draw(0, 4)}, 21, "B"},
      {"no faint when nobody stands", {21}, [this] { a.HP = 0; b.Paralysed = c.Paralysed = d.Paralysed = true; }, {}, 7, ""},
      {"MP drain aims at a member now (and again when carried out)", {6}, nothing, {Draw(0, 1), Draw(0, 10)}, 6, "A"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    group->Enemies.clear();
    for (TVnPlayer* p : {&a, &b, &c, &d}) {
      p->HP = 50;
      p->Poisoned = p->Paralysed = false;
    }
    TVnEnemy& e = Enemy("敵", 50, 10, 0, 10, {});
    for (int ab : k.abilities) e.Abilities[static_cast<std::size_t>(ab)] = true;
    k.state();
    script.assign(k.wanted.begin(), k.wanted.end());
    log.clear();
    TVnEnemyActionTask& task = Choose(e);
    EXPECT_EQ(task.ActionType, k.action);
    const std::string target = !task.Target ? "" : task.Target == &e ? "self" : SjisToUtf8(task.Target->Name);
    EXPECT_EQ(target, k.target);
    EXPECT_TRUE(script.empty());
    EXPECT_THAT(log, ElementsAre("se 2")) << "every enemy turn starts with the cancel sound";
    stack.Clear();
  }
}

TEST_F(EnemyActionTest, EachStatusMagicCountsTheMembersItsStateCouldStillTake) {
  using State = bool TVnCharacter::*;
  const std::pair<int, State> cases[] = {{16, &TVnCharacter::Poisoned},
                                         {17, &TVnCharacter::Paralysed},
                                         {18, &TVnCharacter::Sealed},
                                         {19, &TVnCharacter::Confused},
                                         {20, &TVnCharacter::Asleep}};
  const State others[] = {&TVnCharacter::Poisoned, &TVnCharacter::Sealed, &TVnCharacter::Confused,
                          &TVnCharacter::Asleep};
  for (const auto& [ability, state] : cases) {
    SCOPED_TRACE(ability);
    TVnEnemy& e = Enemy("敵", 50, 10, 0, 10, {ability});
    // B has the state already, C every other one but paralysis, D has fainted.
    b.*state = true;
    for (State s : others) c.*s = s != state;
    d.HP = 0;
    // Candidates: A and C. The random slot 1 is B: A instead.
    Script({Draw(1, 2), Draw(1, 4)});
    TVnEnemyActionTask& task = Choose(e);
    EXPECT_EQ(task.ActionType, ability);
    EXPECT_EQ(task.Target, &a);
    EXPECT_TRUE(script.empty());
    stack.Clear();
    group->Enemies.clear();
    b.*state = false;
    for (State s : others) c.*s = false;
    d.HP = 50;
  }
}

TEST_F(EnemyActionTest, TheCandidatesStandInTheirOrder) {
  // Attack 4, wait, heal one (drawn), vanish, raise attack, revive, cure,
  // poison for each of the four members, faint: fifteen candidates.
  TVnEnemy& e = Enemy("敵", 50, 10, 0, 10, {0, 7, 8, 13, 22, 14, 15, 16, 21});
  Enemy("倒れ", 50).HP = 0;
  Enemy("病気", 50).Poisoned = true;
  struct Pick {
    int action;
    std::vector<Draw> aim;  // the target's draws
  };
  const Draw member{0, 10}, ally{0, 3}, slot{0, 4};
  const Pick order[] = {{0, {member}}, {0, {member}}, {0, {member}}, {0, {member}}, {7, {}},
                        {8, {}},       {13, {}},      {22, {}},      {14, {ally}},  {15, {ally}},
                        {16, {slot}},  {16, {slot}},  {16, {slot}},  {16, {slot}},  {21, {slot}}};
  for (int i = 0; i < 15; ++i) {
    const Pick& p = order[i];
    SCOPED_TRACE(i);
    script = {Draw(0, 2), Draw(i, 15)};
    script.insert(script.end(), p.aim.begin(), p.aim.end());
    EXPECT_EQ(Choose(e).ActionType, p.action);
    EXPECT_TRUE(script.empty());
    stack.Clear();
  }
}

TEST_F(EnemyActionTest, RevivalAndCureTargetsAmongTheAllies) {
  TVnEnemy& healer = Enemy("僧侶", 50, 10, 0, 10, {14, 15, kAbilitySelfFirst});
  TVnEnemy& down = Enemy("倒れ", 50);
  TVnEnemy& sick = Enemy("病気", 50);
  down.HP = 0;
  sick.Poisoned = true;
  // Candidates: 14, 15. The revival draws the ally at 0 (itself, put first by
  // ability 43, alive) and so takes the first fainted one.
  Script({Draw(0, 2), Draw(0, 3)});
  EXPECT_EQ(Choose(healer).Target, &down);
  stack.Clear();
  // The cure draws the fainted one, poisoned as it is, and so takes the first
  // living sick ally.
  down.Poisoned = true;
  Script({Draw(1, 2), Draw(1, 3)});
  TVnEnemyActionTask& cure = Choose(healer);
  EXPECT_EQ(cure.ActionType, 15);
  EXPECT_EQ(cure.Target, &sick);
  EXPECT_TRUE(script.empty());
}

TEST_F(EnemyActionTest, ConfusedAndRandomEnemies) {
  TVnEnemy& x = Enemy("X", 50, 10, 0, 10, {0, 8});
  TVnEnemy& y = Enemy("Y", 50);
  x.Confused = true;
  Script({Draw(0, 4)});
  EXPECT_EQ(Choose(x).ActionType, kActionRecover);
  stack.Clear();

  // Not recovering: a fellow enemy at random, then a random ability without
  // the healing magic.
  Script({Draw(1, 4), Draw(1, 2), Draw(0, 1)});
  TVnEnemyActionTask& onY = Choose(x);
  EXPECT_EQ(onY.ActionType, 0);
  EXPECT_EQ(onY.Target, &y);
  stack.Clear();
  // The fainted Y passes to X itself.
  y.HP = 0;
  Script({Draw(1, 4), Draw(1, 2), Draw(0, 1)});
  TVnEnemyActionTask& t = Choose(x);
  EXPECT_EQ(t.ActionType, 0);
  EXPECT_EQ(t.Target, &x);
  stack.Clear();

  // Ability 44: the attack is aimed at itself, a one-enemy magic too, a
  // one-ally magic at a member.
  TVnEnemy& wild = Enemy("W", 50, 10, 0, 10, {kAbilityRandomAction, 25, 22});
  Script({Draw(1, 2)});
  EXPECT_EQ(Choose(wild).Target, &wild);
  stack.Clear();
  Script({Draw(0, 2), Draw(7, 10)});
  EXPECT_EQ(Choose(wild).Target, &b);
  EXPECT_TRUE(script.empty());
}

TEST_F(EnemyActionTest, TheSimpleActions) {
  TVnEnemy& e = Enemy("敵", 40, 10, 0, 10, {});
  e.RewardExp = 9;
  auto run = [&](int type, std::vector<Draw> wanted = {}) {
    script.assign(wanted.begin(), wanted.end());
    TVnEnemyActionTask& task = Choose(e);  // waits: no abilities
    task.ActionType = type;
    log.clear();
    return RunStack();
  };
  EXPECT_THAT(run(kAbilityWait), ElementsAre("key: 敵は　じっとしている‥‥"));
  EXPECT_THAT(run(kAbilityGuard), ElementsAre("key: 敵は身構えた！"));
  EXPECT_TRUE(e.Guarding);
  EXPECT_THAT(run(kAbilityHide), ElementsAre("key: 敵は身を隠した"));
  EXPECT_TRUE(e.Hidden);
  b.MP = 3;
  EXPECT_THAT(run(kAbilityMpDrain, {Draw(7, 10), Draw(2, 3)}), ElementsAre("key: 敵の攻撃 | BはＭＰを11p.奪われた！"));
  EXPECT_EQ(b.MP, 0);
  e.Confused = true;
  EXPECT_THAT(run(kActionRecover, {Draw(1, 4), Draw(0, 1)}), ElementsAre("key: 敵は正気に戻った！"));
  EXPECT_FALSE(e.Confused);
  EXPECT_THAT(run(kAbilityFlee), ElementsAre("key: 敵は逃げ出した！"));
  EXPECT_EQ(e.HP, 0);
  EXPECT_EQ(group->TotalExp(), 0);
}

TEST_F(EnemyActionTest, SelfDestructHitsEveryLivingMemberAfterItsText) {
  TVnEnemy& bomb = Enemy("爆弾", 41, 10, 0, 10, {kAbilitySelfDestruct});
  b.HP = 0;
  c.HP = 5;
  Script({Draw(0, 1)});  // the only candidate
  Choose(bomb);
  EXPECT_THAT(RunStack(), ElementsAre("se 2", "se 12", "key: 爆弾は自爆した！ | Aは10 p.のダメージ！", "se 12",
                                      "key: Cは10 p.のダメージ！ | Cは気絶してしまった‥‥", "se 12",
                                      "key: Dは10 p.のダメージ！"));
  EXPECT_EQ(bomb.HP, 0);
  EXPECT_EQ(a.HP, 40);
}

TEST_F(EnemyActionTest, AChargeTakesTheTargetsTurnForAHalfCounterattack) {
  TVnEnemy& boar = Enemy("猪", 50, 20, 0, 10, {kAbilityCharge});
  a.AttackCopy = 20;
  TVnBattleOrderList order;
  order.Entries() = {&b, &a};
  CurrentOrder = &order;
  Script({Draw(0, 1), Draw(0, 10),                          // the only candidate; the target: A
          Draw(1, 8), Draw(0, 2), Draw(0, 5), Draw(1, 3200),  // the charge: 20
          Draw(1, 8), Draw(0, 2), Draw(0, 5), Draw(0, 3200)});  // A strikes back: 20 / 2
  Choose(boar);
  EXPECT_THAT(RunStack(), ElementsAre("se 2", "se 0", "se 12", "se 0", "se 12",
                                      "key: 猪が突撃してきた！ | Aは20 p.のダメージ！ | Aの攻撃！ | 猪は10 p.のダメージ！"));
  EXPECT_THAT(order.Entries(), ElementsAre(&b)) << "A loses its own turn";
  EXPECT_EQ(a.HP, 30);
  EXPECT_EQ(boar.HP, 40);

  // Asleep: a counterattack only with the switch on; without one the charge
  // still gets its key wait.
  a.Asleep = true;
  GameSwitches.CounterWhenDisabled = false;
  Script({Draw(0, 1), Draw(0, 10), Draw(1, 8), Draw(0, 2), Draw(0, 5), Draw(1, 3200)});
  Choose(boar);
  EXPECT_THAT(RunStack(), ElementsAre("se 2", "se 0", "se 12", "key: 猪が突撃してきた！ | Aは20 p.のダメージ！"));
  EXPECT_EQ(boar.HP, 40);
}

}  // namespace
}  // namespace vn::testing::rules
