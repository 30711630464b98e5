/*
 * Drives ResolveAttack with scripted random draws and compares the texts, the sounds, the HP left
 * and the number of draws. An attack is pushed as a StepTask; RunStack then runs it to its end and
 * returns a transcript of sounds and key waits. The draws come in a fixed order: critical,
 * variation of the damage, evasion. A script has to follow that order and its ranges, so a draw
 * added, dropped or moved in the rules shows up here.
 */
#include "player/game/battle/attackresolution.h"

#include <gmock/gmock.h>

#include "player/game/battle/battlerules_fixture.h"

namespace vn::testing::rules {
namespace {

using ::testing::ElementsAre;
using Lines = std::vector<std::string>;

class AttackTest : public BattleRulesTest {};

TEST_F(AttackTest, DamageTable) {
  struct Case {
    const char* what;
    bool enemyAttacks;  // else the hero attacks the slime
    int attack, defence;
    // Doubling applies inside the formula, before the halving: (20 - 2 * 5) / 2 = 5.
    bool guarding;
    std::vector<int> attackerAbilities;
    // A counterattack is halved last, rounding down: a critical of 10 varied to 11 does 11 / 2 =
    // 5.
    AttackKind kind;
    // Usual order: Random(8), critical on 0; Random(2), where 0 adds and 1 subtracts; Random(base
    // / 4) for the amount; Random(3200) for evasion. Attack 60 on defence 0 with draws 1 and 3
    // gives 60 - 3 = 57. A base of -2 replaces the two middle draws with one Random(4), where 0
    // still does 1 damage.
    std::vector<Draw> wanted;
    Lines shown;  // at the closing key wait
    int hpLeft;
    // Three for a negative base, five when ability 47 draws again after a hit, otherwise four.
    int draws;
  };
  // Attack 10 on defence 5: base (20 - 5) / 2 = 7; Vary(7) is always 7.
  const Case cases[] = {
      {"plain hit", false, 10, 5, false, {}, AttackKind::Attack, {Draw(1, 8), Draw(0, 2), Draw(0, 1), Draw(0, 3200)},
       {"勇者の攻撃！", "スライムは7 p.のダメージ！"}, 43, 4},
      {"critical: base 10, Vary 9", false, 10, 5, false, {}, AttackKind::Attack,
       {Draw(0, 8), Draw(1, 2), Draw(1, 2), Draw(0, 3200)},
       {"勇者の攻撃！", "会心の一撃！", "スライムは9 p.のダメージ！"}, 41, 4},
      {"critical: Vary 11", false, 10, 5, false, {}, AttackKind::Attack, {Draw(0, 8), Draw(0, 2), Draw(1, 2), Draw(0, 3200)},
       {"勇者の攻撃！", "会心の一撃！", "スライムは11 p.のダメージ！"}, 39, 4},
      {"base -2 gives 1", false, 10, 25, false, {}, AttackKind::Attack, {Draw(1, 8), Draw(0, 4), Draw(0, 3200)},
       {"勇者の攻撃！", "スライムは1 p.のダメージ！"}, 49, 3},
      {"base -2 gives 0: a miss", false, 10, 25, false, {}, AttackKind::Attack, {Draw(1, 8), Draw(1, 4), Draw(0, 3200)},
       {"勇者の攻撃！", "スライムは攻撃をかわした！"}, 50, 3},
      {"guard doubles defence: base 5", false, 10, 5, true, {}, AttackKind::Attack, {Draw(1, 8), Draw(0, 2), Draw(0, 1), Draw(0, 3200)},
       {"勇者の攻撃！", "スライムは5 p.のダメージ！"}, 45, 4},
      {"counterattack halves after the critical", false, 10, 5, false, {}, AttackKind::Counterattack,
       {Draw(0, 8), Draw(0, 2), Draw(1, 2), Draw(0, 3200)},
       {"勇者の攻撃！", "会心の一撃！", "スライムは5 p.のダメージ！"}, 45, 4},
      {"the slime faints: Vary(100) up to 124", false, 100, 0, false, {}, AttackKind::Attack, {Draw(1, 8), Draw(0, 2), Draw(16, 25), Draw(0, 3200)},
       {"勇者の攻撃！", "スライムは116 p.のダメージ！", "スライムを倒した！"}, 0, 4},
      // Enemies attack the hero, whose evasion is 10.
      {"evasion 10 beats a roll of 10", true, 10, 5, false, {}, AttackKind::Attack, {Draw(1, 8), Draw(0, 2), Draw(0, 1), Draw(10, 3200)},
       {"スライムの攻撃！", "勇者は攻撃をかわした！"}, 50, 4},
      {"a roll of 11 hits; critical says 痛恨", true, 10, 5, false, {}, AttackKind::Attack,
       {Draw(0, 8), Draw(0, 2), Draw(0, 2), Draw(11, 3200)},
       {"スライムの攻撃！", "痛恨の一撃！", "勇者は10 p.のダメージ！"}, 40, 4},
      {"ability 46: critical on a draw of 2", true, 10, 5, false, {46}, AttackKind::Attack,
       {Draw(0, 2), Draw(0, 2), Draw(0, 2), Draw(11, 3200)},
       {"スライムの攻撃！", "痛恨の一撃！", "勇者は10 p.のダメージ！"}, 40, 4},
      {"ability 47 misses a hit half the time", true, 10, 5, false, {47}, AttackKind::Attack,
       {Draw(1, 8), Draw(0, 2), Draw(0, 1), Draw(11, 3200), Draw(0, 2)},
       {"スライムの攻撃！", "勇者は攻撃をかわした！"}, 50, 5},
      {"ability 47: no second draw after a miss", true, 10, 5, false, {47}, AttackKind::Attack,
       {Draw(1, 8), Draw(0, 2), Draw(0, 1), Draw(0, 3200)}, {"スライムの攻撃！", "勇者は攻撃をかわした！"}, 50, 4},
      {"the hero faints", true, 60, 0, false, {}, AttackKind::Attack, {Draw(1, 8), Draw(1, 2), Draw(3, 15), Draw(11, 3200)},
       {"スライムの攻撃！", "勇者は57 p.のダメージ！", "勇者は気絶してしまった‥‥"}, 0, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TVnPlayer& hero = Member(0, "勇者", 50);
    // The enemy cases depend on this value: an evasion roll of 10 misses the hero and 11 hits.
    hero.Luck = 10;
    TVnEnemy& slime = Enemy("スライム", 50);
    // The cast gives both branches of the conditional one type, so it yields a reference to the
    // real character and not a copy.
    TVnCharacter& a = c.enemyAttacks ? static_cast<TVnCharacter&>(slime) : hero;
    TVnCharacter& t = c.enemyAttacks ? static_cast<TVnCharacter&>(hero) : slime;
    a.AttackCopy = c.attack;
    t.DefenseCopy = c.defence;
    t.Guarding = c.guarding;
    // Abilities go to the slime whoever attacks, so a case that lists some must set enemyAttacks.
    for (int ability : c.attackerAbilities) slime.Abilities[static_cast<std::size_t>(ability)] = true;
    script.assign(c.wanted.begin(), c.wanted.end());
    // The counter runs on across scripts, so each case starts it from zero.
    draws = 0;
    // The task keeps step between calls, which lets ResolveAttack pause for messages and resume.
    // The captured references stay valid because RunStack finishes the task within this iteration.
    stack.Push<StepTask>([&](TVnTaskStack& s, int& step) { return ResolveAttack(a, t, s, c.kind, step); });
    std::string screen = "key:";
    for (std::size_t i = 0; i < c.shown.size(); ++i) screen += (i ? " | " : " ") + c.shown[i];
    const Lines transcript = RunStack();
    ASSERT_FALSE(transcript.empty());
    // Only the last entry is compared; the sounds before it have their own test below.
    EXPECT_EQ(transcript.back(), screen);
    EXPECT_EQ(t.HP, c.hpLeft);
    EXPECT_EQ(draws, c.draws);
    // Together with the count above, this shows that the wanted draws were all taken and no
    // others.
    EXPECT_TRUE(script.empty());
    // Members and enemies are set up anew for each case; old enemies or lines left in the window
    // would mix into the next one.
    group->Enemies.clear();
    Windows().MessageWindow.Lines.clear();
  }
}

TEST_F(AttackTest, HitAndMissSoundsAndAHiddenTargetTakesNothing) {
  TVnPlayer& hero = Member(0, "勇者", 50);
  TVnEnemy& slime = Enemy("スライム", 50);
  // The variation amount is 0, so the damage is the unvaried base of 10.
  Script({Draw(1, 8), Draw(0, 2), Draw(0, 2), Draw(0, 3200)});
  stack.Push<StepTask>([&](TVnTaskStack& s, int& step) { return ResolveAttack(hero, slime, s, AttackKind::Attack, step); });
  EXPECT_THAT(RunStack(), ElementsAre("se 0", "se 12", "key: 勇者の攻撃！ | スライムは10 p.のダメージ！"));

  slime.Hidden = true;
  Script({Draw(1, 8), Draw(0, 2), Draw(0, 2), Draw(0, 3200)});
  stack.Push<StepTask>([&](TVnTaskStack& s, int& step) { return ResolveAttack(hero, slime, s, AttackKind::Attack, step); });
  EXPECT_THAT(RunStack(), ElementsAre("key: 勇者の攻撃！ | スライムは隠れている‥‥"));
  // 40 is what the first attack left of 50.
  EXPECT_EQ(slime.HP, 40);
  EXPECT_EQ(draws, 8) << "a hidden target's attack draws all the same";

  slime.Hidden = false;
  Script({Draw(1, 8), Draw(1, 4), Draw(0, 3200)});
  // Attack 0 leaves no positive base, hence the Random(4) in this script; its 1 means no damage,
  // which is shown as a miss.
  hero.AttackCopy = 0;
  stack.Push<StepTask>([&](TVnTaskStack& s, int& step) { return ResolveAttack(hero, slime, s, AttackKind::Attack, step); });
  EXPECT_THAT(RunStack(), ElementsAre("se 19", "key: 勇者の攻撃！ | スライムは攻撃をかわした！"));
}

TEST_F(AttackTest, AChargeLeavesTheWindowOpenWithoutAKeyWait) {
  TVnPlayer& hero = Member(0, "勇者", 50);
  TVnEnemy& boar = Enemy("イノシシ", 50);
  Script({Draw(1, 8), Draw(0, 2), Draw(0, 2), Draw(11, 3200)});
  stack.Push<StepTask>([&](TVnTaskStack& s, int& step) { return ResolveAttack(boar, hero, s, AttackKind::Charge, step); });
  // No "key:" entry appears, so the lines have to be read from the window itself.
  EXPECT_THAT(RunStack(), ElementsAre("se 0", "se 12"));
  EXPECT_THAT(WindowLines(), ElementsAre("イノシシが突撃してきた！", "勇者は10 p.のダメージ！"));
}

}  // namespace
}  // namespace vn::testing::rules
