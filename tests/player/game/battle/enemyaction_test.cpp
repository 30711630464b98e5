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
    Script({Raw(r, 10)});
    EXPECT_EQ(SjisToUtf8(PickPlayerTarget()->Name), expected[static_cast<std::size_t>(r)]) << r;
  }
  // A fainted slot, or a slot beyond the party, falls to the first member with HP.
  a.HP = 0;
  Script({Raw(0, 10)});
  EXPECT_EQ(PickPlayerTarget(), &b);
  Party.Members[2] = Party.Members[3] = kNoMember;
  Script({Raw(9, 10)});
  EXPECT_EQ(PickPlayerTarget(), &b);
  // The fourth member only once the first three are down.
  Party.Members[2] = 2;
  Party.Members[3] = 3;
  b.HP = c.HP = 0;
  Script({Raw(6, 10)});
  EXPECT_EQ(PickPlayerTarget(), &d);
}

TEST_F(EnemyActionTest, TheOrdinaryChoiceDrawsAmongWeightedCandidates) {
  struct Case {
    const char* what;
    std::vector<int> abilities;
    std::function<void()> state;
    std::vector<int> raws;
    int action;
    std::string target;  // "" none, "self", or a member's name
  };
  auto nothing = [] {};
  const Case cases[] = {
      {"attack only: always attacks", {0}, nothing, {Raw(3, 4), Raw(6, 10)}, 0, "B"},
      {"attack weighs 4 against guard's 1", {0, 1}, nothing, {Raw(3, 5), Raw(0, 10)}, 0, "A"},
      {"guard on the last fifth", {0, 1}, nothing, {Raw(4, 5)}, 1, ""},
      {"each of 1..7 once: wait", {2, 3, 7}, nothing, {Raw(2, 3)}, 7, ""},
      {"poison once per member it could affect", {0, 16}, nothing, {Raw(7, 8), Raw(2, 4)}, 16, "C"},
      {"poison: the random member is already poisoned, so the first that is not",
       {16}, [this] { b.Poisoned = true; c.Paralysed = true; }, {Raw(1, 2), Raw(1, 4)}, 16, "A"},
      {"heal magic only on a draw of 0 each", {8, 9}, nothing, {Raw(1, 2), Raw(0, 2), Raw(0, 1)}, 9, "self"},
      {"no heal drawn and nothing else: it waits", {8}, nothing, {Raw(1, 2)}, 7, ""},
      {"nothing usable: it waits without a draw", {}, nothing, {}, 7, ""},
      {"revive only with a fainted ally", {14}, nothing, {}, 7, ""},
      {"damage magic on a member", {28}, nothing, {Raw(0, 1), Raw(9, 10)}, 28, "C"},
      {"raise on itself", {22}, nothing, {Raw(0, 1)}, 22, "self"},
      {"faint while somebody stands", {21}, [this] { a.HP = 0; }, {Raw(0, 1), Raw(0, 4)}, 21, "B"},
      {"MP drain aims at a member now (and again when carried out)", {6}, nothing, {Raw(0, 1), Raw(0, 10)}, 6, "A"},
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
    script.assign(k.raws.begin(), k.raws.end());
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

TEST_F(EnemyActionTest, RevivalAndCureTargetsAmongTheAllies) {
  TVnEnemy& healer = Enemy("僧侶", 50, 10, 0, 10, {14, 15, kAbilitySelfFirst});
  TVnEnemy& down = Enemy("倒れ", 50);
  TVnEnemy& sick = Enemy("病気", 50);
  down.HP = 0;
  sick.Poisoned = true;
  // Candidates: 14, 15. The revival draws the ally at 0 (itself, put first by
  // ability 43, alive) and so takes the first fainted one.
  Script({Raw(0, 2), Raw(0, 3)});
  EXPECT_EQ(Choose(healer).Target, &down);
  stack.Clear();
  // The cure draws the fainted one and so takes the first living sick ally.
  Script({Raw(1, 2), Raw(1, 3)});
  TVnEnemyActionTask& cure = Choose(healer);
  EXPECT_EQ(cure.ActionType, 15);
  EXPECT_EQ(cure.Target, &sick);
  EXPECT_TRUE(script.empty());
}

TEST_F(EnemyActionTest, ConfusedAndRandomEnemies) {
  TVnEnemy& x = Enemy("X", 50, 10, 0, 10, {0, 8});
  TVnEnemy& y = Enemy("Y", 50);
  x.Confused = true;
  Script({Raw(0, 4)});
  EXPECT_EQ(Choose(x).ActionType, kActionRecover);
  stack.Clear();

  // Not recovering: a fellow enemy at random (the fainted Y passes to X
  // itself), then a random ability without the healing magic.
  y.HP = 0;
  Script({Raw(1, 4), Raw(1, 2), Raw(0, 1)});
  TVnEnemyActionTask& t = Choose(x);
  EXPECT_EQ(t.ActionType, 0);
  EXPECT_EQ(t.Target, &x);
  stack.Clear();

  // Ability 44: the attack is aimed at itself, a one-enemy magic too, a
  // one-ally magic at a member.
  TVnEnemy& wild = Enemy("W", 50, 10, 0, 10, {kAbilityRandomAction, 25, 22});
  Script({Raw(1, 2)});
  EXPECT_EQ(Choose(wild).Target, &wild);
  stack.Clear();
  Script({Raw(0, 2), Raw(7, 10)});
  EXPECT_EQ(Choose(wild).Target, &b);
  EXPECT_TRUE(script.empty());
}

TEST_F(EnemyActionTest, TheSimpleActions) {
  TVnEnemy& e = Enemy("敵", 40, 10, 0, 10, {});
  e.RewardExp = 9;
  auto run = [&](int type, std::vector<int> raws = {}) {
    script.assign(raws.begin(), raws.end());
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
  EXPECT_THAT(run(kAbilityMpDrain, {Raw(7, 10), Raw(2, 3)}), ElementsAre("key: 敵の攻撃 | BはＭＰを11p.奪われた！"));
  EXPECT_EQ(b.MP, 0);
  e.Confused = true;
  EXPECT_THAT(run(kActionRecover, {Raw(1, 4), 0, 0}), ElementsAre("key: 敵は正気に戻った！"));
  EXPECT_FALSE(e.Confused);
  EXPECT_THAT(run(kAbilityFlee), ElementsAre("key: 敵は逃げ出した！"));
  EXPECT_EQ(e.HP, 0);
  EXPECT_EQ(group->TotalExp(), 0);
}

TEST_F(EnemyActionTest, SelfDestructHitsEveryLivingMemberAfterItsText) {
  TVnEnemy& bomb = Enemy("爆弾", 41, 10, 0, 10, {kAbilitySelfDestruct});
  b.HP = 0;
  c.HP = 5;
  Script({Raw(0, 2)});  // the only candidate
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
  Script({0, Raw(0, 10),                        // the only candidate; the target: A
          Raw(1, 8), 0, 0, Raw(1, 3200),        // the charge: 20
          Raw(1, 8), 0, 0, 0});                 // A strikes back: 20 / 2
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
  Script({0, Raw(0, 10), Raw(1, 8), 0, 0, Raw(1, 3200)});
  Choose(boar);
  EXPECT_THAT(RunStack(), ElementsAre("se 2", "se 0", "se 12", "key: 猪が突撃してきた！ | Aは20 p.のダメージ！"));
  EXPECT_EQ(boar.HP, 40);
}

}  // namespace
}  // namespace vn::testing::rules
