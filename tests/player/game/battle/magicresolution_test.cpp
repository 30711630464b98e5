/*
 * Checks what a cast magic does to its targets, which texts and sounds it gives and what it costs.
 * Each test sets up the party and the enemies, runs ResolveMagic as a task on the stack and
 * compares the transcript that comes back. In a transcript "se N" is a sound effect, and "key: a |
 * b" is the message window's lines at a key wait. Random values come from the fixture's script of
 * draws, which has to be filled before the cast. A cast can also start at step 3, which leaves out
 * the announcement and the cost, so the effect can be tested alone.
 */
#include "player/game/battle/magicresolution.h"

#include <gmock/gmock.h>

#include "player/game/battle/battlerules_fixture.h"

namespace vn::testing::rules {
namespace {

using ::testing::ElementsAre;
using Lines = std::vector<std::string>;

class MagicResolutionTest : public BattleRulesTest {
 protected:
  // Gives each magic the same cost of 2 MP and power of 10, so a test sees 10 p. wherever the
  // plain power applies. The members below are initialised before this body runs, so hero already
  // exists here.
  MagicResolutionTest() {
    for (int m = 0; m < kMagicCount; ++m) SetMagic(m, "M" + std::to_string(m), 2, 10);
    hero.MP = 30;
  }
  // Casts from the start (step 0) or only the effect and closing (step 3).
  Lines Cast(TVnCharacter& caster, TVnCharacter* target, int magic, int fromStep = 0) {
    // ResolveMagic gets the step by reference and moves it on itself. Because the task does not
    // run until RunStack, the counter can still be set after the push.
    auto& task = stack.Push<StepTask>(
        [&caster, target, magic](TVnTaskStack& s, int& step) { return ResolveMagic(caster, target, s, magic, step); });
    task.counter = fromStep;
    return RunStack();
  }
  TVnPlayer& hero = Member(0, "勇者", 50);
  TVnPlayer& friend_ = Member(1, "友", 50);
  TVnEnemy& slime = Enemy("スライム", 50);
};

TEST_F(MagicResolutionTest, EffectByMagicAndTargetState) {
  // One row of the table: the target is put into the state of `before`, the magic is cast on it
  // from step 3, and the last key wait and the target's state are compared with `shown` and
  // `after`.
  struct Case {
    const char* what;
    int magic;
    bool onEnemy;                                  // else on the friend
    std::function<void(TVnCharacter&)> before;     // the target's state
    std::vector<Draw> wanted;
    std::string shown;                             // at the closing key wait
    std::function<bool(const TVnCharacter&)> after;
  };
  auto none = [](TVnCharacter&) {};
  auto hp = [](int v) { return [v](TVnCharacter& t) { t.HP = v; }; };
  auto hpIs = [](int v) { return [v](const TVnCharacter& t) { return t.HP == v; }; };
  // Some rows pin down limits. Healing 10 at 45 of 50 HP still says 10 but ends at 50, defence
  // 9995 + 10 stops at 9999, and speed 4 - 10 stops at 0. Magic 13 is the one that draws: 0 among
  // 4 makes the target faint, and 1 fails. The index into Affected is the number of the magic
  // being cast.
  const Case cases[] = {
      {"heal one", 0, false, hp(20), {}, "友のＨＰが10 p.回復した！", hpIs(30)},
      {"heal one says the power, heals what is missing", 1, false, hp(45), {}, "友のＨＰが10 p.回復した！", hpIs(50)},
      {"heal one on the fainted", 2, false, hp(0), {}, "友は気絶している‥‥", hpIs(0)},
      {"heal one on the hidden", 0, true, [](TVnCharacter& t) { t.Hidden = true; t.HP = 5; }, {},
       "スライムは隠れている‥‥", hpIs(5)},
      {"heal one on an enemy it does not affect", 0, true,
       [](TVnCharacter& t) { static_cast<TVnEnemy&>(t).Affected[0] = false; t.HP = 5; }, {},
       "スライムには効かなかった！", hpIs(5)},
      {"revive", 6, false, hp(0), {}, "友が生き返った！", hpIs(6)},
      {"revive the living fails", 6, false, hp(7), {}, "しかし、失敗してしまった！", hpIs(7)},
      {"revive an enemy it does not affect", 6, true,
       [](TVnCharacter& t) { static_cast<TVnEnemy&>(t).Affected[6] = false; t.HP = 0; }, {},
       "スライムには効かなかった！", hpIs(0)},
      {"cure both", 7, false, [](TVnCharacter& t) { t.Poisoned = t.Paralysed = true; }, {},
       "友の毒が消えた！ | 友の麻痺が回復した！", [](const TVnCharacter& t) { return !t.Poisoned && !t.Paralysed; }},
      {"cure paralysis alone", 7, false, [](TVnCharacter& t) { t.Paralysed = true; }, {}, "友の麻痺が回復した！",
       [](const TVnCharacter& t) { return !t.Paralysed; }},
      {"cure the healthy fails", 7, false, none, {}, "しかし、失敗してしまった！", hpIs(50)},
      {"cure the fainted", 7, false, [](TVnCharacter& t) { t.HP = 0; t.Poisoned = true; }, {}, "友は気絶している‥‥",
       [](const TVnCharacter& t) { return t.Poisoned; }},
      {"poison", 8, true, none, {}, "スライムは毒に侵された！", [](const TVnCharacter& t) { return t.Poisoned; }},
      {"paralyse", 9, true, none, {}, "スライムは麻痺してしまった！", [](const TVnCharacter& t) { return t.Paralysed; }},
      {"seal", 10, true, none, {}, "スライムは魔法を封じられた！", [](const TVnCharacter& t) { return t.Sealed; }},
      {"confuse", 11, true, none, {}, "スライムは混乱してしまった！", [](const TVnCharacter& t) { return t.Confused; }},
      {"sleep", 12, true, none, {}, "スライムは眠ってしまった！", [](const TVnCharacter& t) { return t.Asleep; }},
      {"status on the fainted", 12, true, hp(0), {}, "スライムは死んでいる‥‥",
       [](const TVnCharacter& t) { return !t.Asleep; }},
      {"status on the hidden", 8, true, [](TVnCharacter& t) { t.Hidden = true; }, {}, "スライムは隠れている‥‥",
       [](const TVnCharacter& t) { return !t.Poisoned; }},
      {"faint with a draw of 0", 13, true, none, {Draw(0, 4)}, "スライムを倒した！", hpIs(0)},
      {"faint fails otherwise", 13, true, none, {Draw(1, 4)}, "しかし、失敗してしまった！", hpIs(50)},
      {"a member faints", 13, false, none, {Draw(0, 4)}, "友は気絶してしまった‥‥", hpIs(0)},
      {"raise attack", 14, false, none, {}, "友の攻撃力が | 10 p. 上がった！",
       [](const TVnCharacter& t) { return t.AttackCopy == 20; }},
      {"raise defence to the limit", 15, false, [](TVnCharacter& t) { t.DefenseCopy = 9995; }, {},
       "友の防御力が | 10 p. 上がった！", [](const TVnCharacter& t) { return t.DefenseCopy == 9999; }},
      {"lower speed below 0", 19, true, [](TVnCharacter& t) { t.SpeedCopy = 4; }, {},
       "スライムのすばやさが | 10 p. 下がった！", [](const TVnCharacter& t) { return t.SpeedCopy == 0; }},
      {"damage one", 20, true, none, {}, "スライムは10 p.のダメージ！", hpIs(40)},
      {"damage one on the fainted", 26, true, hp(0), {}, "スライムは死んでいる‥‥", hpIs(0)},
      {"damage one on an enemy it does not affect", 21, true,
       [](TVnCharacter& t) { static_cast<TVnEnemy&>(t).Affected[21] = false; }, {}, "スライムには効かなかった！",
       hpIs(50)},
      {"damage one defeats", 22, true, hp(10), {}, "スライムは10 p.のダメージ！ | スライムを倒した！", hpIs(0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The fixture's slime refers to the enemy of the first pass, which the clear at the end of the
    // loop takes out of the group, so the current one is fetched from the group.
    TVnEnemy& enemy = *group->Enemies.front();  // made again for every case
    TVnCharacter& target = c.onEnemy ? static_cast<TVnCharacter&>(enemy) : friend_;
    c.before(target);
    // Loaded anew for each case and checked to be empty afterwards, so a rule that leaves out an
    // expected draw fails too.
    script.assign(c.wanted.begin(), c.wanted.end());
    const Lines transcript = Cast(hero, &target, c.magic, 3);
    ASSERT_FALSE(transcript.empty());
    EXPECT_EQ(transcript.back(), "key: " + c.shown);
    EXPECT_TRUE(c.after(target));
    EXPECT_TRUE(script.empty());
    EXPECT_EQ(hero.MP, 30) << "the effect alone costs nothing";
    // Back to the start.
    friend_ = Players[1] = TVnPlayer{};
    // The blank record has just wiped leftovers such as poison or a raised DefenseCopy. Member
    // then puts back the name and the 50 HP that the next case counts on.
    Member(1, "友", 50);
    group->Enemies.clear();
    Enemy("スライム", 50);
  }
}

// The sound and the announcement come even when the cast then fails, and a failed cast takes no
// MP. The cost is 5: with 4 MP it fails, while exactly 5 is enough and gets as far as the seal.
// Once unsealed, the same 5 MP are spent to 0 and the slime drops from 50 to 38.
TEST_F(MagicResolutionTest, CastingComesBeforeTheMpAndSealTests) {
  SetMagic(20, "ファイア", 5, 12);
  hero.MP = 4;
  EXPECT_THAT(Cast(hero, &slime, 20), ElementsAre("se 4", "key: 勇者は | ファイアの魔法を唱えた！ | ＭＰが足りない！"));
  EXPECT_EQ(hero.MP, 4);

  hero.MP = 5;
  hero.Sealed = true;
  EXPECT_THAT(Cast(hero, &slime, 20),
              ElementsAre("se 4", "key: 勇者は | ファイアの魔法を唱えた！ | しかし、魔法は封じられている！"));
  EXPECT_EQ(hero.MP, 5);

  hero.Sealed = false;
  EXPECT_THAT(Cast(hero, &slime, 20),
              ElementsAre("se 4", "se 12", "key: 勇者は | ファイアの魔法を唱えた！ | スライムは12 p.のダメージ！"));
  EXPECT_EQ(hero.MP, 0);
  EXPECT_EQ(slime.HP, 38);

  // The hero is at 0 MP by now, so even a cost of 2 is too much.
  EXPECT_THAT(Cast(hero, &friend_, 7), ElementsAre("se 3", "key: 勇者は | M7の魔法を唱えた！ | ＭＰが足りない！"))
      << "magic 0..7 sound as healing";
}

// Every target hit gets its own sound and key wait, and the announcement stands in the first
// window alone. The ghost has 5 HP, yet the text gives the full 10 p.; the damage shown is not cut
// to what was left.
TEST_F(MagicResolutionTest, DamageOnAllShowsEachTargetWithAKeyWaitAndLeavesOutTheHidden) {
  TVnEnemy& bat = Enemy("コウモリ", 50);
  TVnEnemy& ghost = Enemy("ゴースト", 5);
  bat.Hidden = true;
  slime.Abilities[kAbilityDoubleMagic] = true;  // a caster's trait, not a target's
  EXPECT_THAT(Cast(hero, nullptr, 23),
              ElementsAre("se 4", "se 12", "key: 勇者は | M23の魔法を唱えた！ | スライムは10 p.のダメージ！", "se 12",
                          "key: ゴーストは10 p.のダメージ！ | ゴーストを倒した！"));
  EXPECT_EQ(bat.HP, 50);

  // An enemy with ability 42 hits every living member with twice the power.
  friend_.HP = 0;
  // The power of 10 doubles to 20 and takes the hero from 50 to 30. The friend at 0 HP gets
  // neither a hit nor a window, and the enemy's MP stays at its unlimited value instead of going
  // down by 2.
  EXPECT_THAT(Cast(slime, nullptr, 29),
              ElementsAre("se 4", "se 12", "key: スライムは | M29の魔法を唱えた！ | 勇者は20 p.のダメージ！"));
  EXPECT_EQ(hero.HP, 30);
  EXPECT_EQ(slime.MP, kUnlimitedMp);

  // Nobody left to hit.
  slime.HP = ghost.HP = 0;
  // The bat still has 50 HP, but it is hidden and so does not count as a target. Finding no target
  // is a failure that shows after the announcement, not before it.
  EXPECT_THAT(Cast(hero, nullptr, 25),
              ElementsAre("se 4", "key: 勇者は | M25の魔法を唱えた！ | しかし、失敗してしまった！"));
}

// Healing everyone closes with a single message that names nobody, however many were healed. The
// side is chosen by the caster's own confusion.
TEST_F(MagicResolutionTest, HealAllHealsTheCastersSideAndConfusionTurnsItRound) {
  hero.HP = 10;
  friend_.HP = 0;
  slime.HP = 1;
  EXPECT_THAT(Cast(hero, nullptr, 3, 3), ElementsAre("key: ＨＰがそれぞれ10 p.回復した！"));
  EXPECT_EQ(hero.HP, 20);
  EXPECT_EQ(friend_.HP, 0) << "the fainted are left out";
  EXPECT_EQ(slime.HP, 1);

  hero.Confused = true;
  TVnEnemy& golem = Enemy("ゴーレム", 50);
  golem.HP = 3;
  // Index 4 matches the magic cast next; the exemption holds for that magic number and no other.
  golem.Affected[4] = false;
  Cast(hero, nullptr, 4, 3);
  EXPECT_EQ(hero.HP, 20);
  EXPECT_EQ(slime.HP, 11) << "a confused member heals the enemies";
  EXPECT_EQ(golem.HP, 3) << "but only those it affects";

  // The hero is still confused here, but that has no bearing: the slime casts, so its confusion
  // decides, and the hero goes from 20 to 30.
  slime.Confused = true;
  Cast(slime, nullptr, 4, 3);
  EXPECT_EQ(hero.HP, 30) << "a confused enemy heals the party";
}

// The enemy ends with 0 HP just like a defeated one, so the rewards are set to 5 and 7 to show
// that neither is counted. A sum of 0 covers both totals.
TEST_F(MagicResolutionTest, EscapeMagicFailsForMembersAndTakesAnEnemyAwayWithoutReward) {
  slime.RewardExp = 5;
  slime.RewardGold = 7;
  EXPECT_THAT(Cast(hero, nullptr, 5, 3), ElementsAre("key: しかし、失敗してしまった！"));
  EXPECT_THAT(Cast(slime, nullptr, 5, 3), ElementsAre("key: 消えてしまった‥‥"));
  EXPECT_EQ(slime.HP, 0);
  EXPECT_EQ(group->TotalExp() + group->TotalGold(), 0);
}

}  // namespace
}  // namespace vn::testing::rules
