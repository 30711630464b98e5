/*
 * Plays battles from start to end against a fixture that supplies the party, the enemy groups, the
 * key presses and a transcript of the texts shown. A typical test sets the groups, calls
 * StartBattle, moves from menu to menu with ToNextMenu and Choose, and lets ToEnd finish the
 * battle. It then compares the transcript and the state that outlives the battle: party, gold,
 * tune, display mode and the global EnemyGroup. Groups must be in place before StartBattle, and
 * EnemyGroup may be read only while the battle runs, since it is null again afterwards.
 */
#include "player/game/battle/battletask.h"

#include <gmock/gmock.h>

#include "player/display/ddpalette.h"
#include "player/game/battle/battle_fixture.h"
#include "player/game/battle/battleendtask.h"
#include "player/game/battle/battleroundtasks.h"
#include "player/game/battle/battlescreen.h"
#include "player/game/battle/battlestarttask.h"
#include "player/game/gamewindows.h"
#include "player/game/titletask.h"
#include "player/game/resettask.h"
#include "player/game/titletask.h"

namespace vn::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr int kFieldTune = 7;
constexpr int kBattleTune = 2;  // the demo's battle tune

class BattleTaskTest : public BattleTest {
 protected:
  BattleTaskTest() {
    // The field as the map task leaves it: its tune playing, the flag cleared.
    music->PlayBgm(kFieldTune);
    music->BgmPlaying = false;
    // The first argument of StartBattle picks among these: 0 is a weak pair, 1 is empty, and 2 is
    // a single enemy with enough HP to last several rounds. Tests that need special rewards or
    // states replace the whole table before starting.
    SetEnemyGroups({{Enemy("E0", 20), Enemy("E1", 20)}, {}, {Enemy("Boss", 90)}});
  }

  // In the round's actions (run by the action task) every enemy falls.
  static void EnemiesFall() {
    // Needs a running battle, because EnemyGroup is null before and after one. The enemies stay in
    // the group with 0 HP, so their experience and gold can still be paid out.
    for (auto& e : EnemyGroup->Enemies) e->HP = 0;
  }
};

TEST_F(BattleTaskTest, VictoryGivesEveryStandingMemberTheWholeExperienceAndTheGold) {
  Member(1).HP = 0;  // fainted: no menu and no experience
  // ExpTable[1] pays for level 2 and ExpTable[2] for level 3, so a member starting at level 1 ends
  // at 3 with nothing left over, which is why Exp is 0 below.
  const int exp = ExpTable[1] + ExpTable[2];  // two levels at once
  SetEnemyGroups({{[&] {
    auto e = Enemy("E0", 20);
    e.exp = static_cast<std::uint16_t>(exp);
    e.gold = 30;
    return e;
  }()}});
  // The reward of 30 would end 20 above the limit. Gold must stop at kMaxGold, while the victory
  // text still names the full 30.
  Gold = kMaxGold - 10;
  // The second argument is true for an event battle and false for a random encounter.
  StartBattle(0, true);

  ASSERT_TRUE(ToNextMenu());
  EXPECT_EQ(NextIs<TVnBattleMenuTask>()->MemberIndex, 0);
  EnemiesFall();
  Press(dik::kReturn);  // 戦う
  Press(dik::kReturn);  // the first enemy
  ToEnd();

  // Two levels gained at once give one message naming the final level, and the fainted B gets
  // none.
  EXPECT_THAT(transcript, ElementsAre("wait:敵を全滅させた！;#経験値をそれぞれ " + std::to_string(exp) +
                                          "p.獲得！#お金を 30 手に入れた！",
                                      "wait:Aはレベルに3なった！"));
  EXPECT_EQ(Member(0).Level, 3);
  EXPECT_EQ(Member(0).Exp, 0);
  EXPECT_EQ(Member(1).Level, 1);
  EXPECT_EQ(Member(1).Exp, 0);
  EXPECT_EQ(Gold, kMaxGold);
  // The field tune came back before the victory text and stays.
  EXPECT_EQ(music->CurrentBgm, kFieldTune);
  EXPECT_EQ(game->DisplayMode, kDisplayMap);
  EXPECT_EQ(EnemyGroup, nullptr);
  EXPECT_FALSE(Windows().MessageWindow.Visible());
  EXPECT_FALSE(Windows().BattleMenuWindow.Visible());
  EXPECT_THAT(Windows().EnemySelectWindow.Enemies, IsEmpty());
}

TEST_F(BattleTaskTest, DefeatShowsThePartyWipedTextThenGoesBackToTheTitle) {
  StartBattle(0, true);
  ASSERT_TRUE(ToNextMenu());
  // The members fall while the first menu is already open, so both menus still have to be answered
  // before the round can find the party down.
  Member(0).HP = 0;  // the round's actions leave the party down
  Member(1).HP = 0;
  for (int m = 0; m < 2; ++m) {
    ASSERT_TRUE(ToNextMenu());
    Choose(0);
    Press(dik::kReturn);
  }
  // Stops at the defeat text instead of running to the end, so that the battle task can be seen
  // still on the stack. The limit of 20 steps turns a hang into a failure.
  for (int i = 0; i < 20 && !NextIs<TVnKeyWaitTask>(); ++i) Step();
  EXPECT_NE(Battle(), nullptr) << "the battle waits under the reset";
  ToEnd();

  EXPECT_THAT(transcript, ElementsAre("wait:全滅してしまった‥‥"));
  EXPECT_NE(Top<TVnTitleTask>(), nullptr);
  EXPECT_EQ(EnemyGroup, nullptr);
}

TEST_F(BattleTaskTest, AWholeBattleWonWithALevelUp) {
  SetEnemyGroups({{[&] {
    auto e = Enemy("E0", 20);
    e.exp = static_cast<std::uint16_t>(ExpTable[1]);
    e.gold = 9;
    return e;
  }()}});
  StartBattle(0, true);
  while (ToNextMenu()) Choose(0), Press(dik::kReturn);  // 戦う on the only enemy, every round

  // Keeps end() - 3 below within the vector. How many rounds the fight takes is left open, so only
  // the last three texts are compared.
  ASSERT_GE(transcript.size(), 3u);
  EXPECT_EQ(EnemyGroup, nullptr);
  const std::vector<std::string> end(transcript.end() - 3, transcript.end());
  EXPECT_THAT(end, ElementsAre("wait:敵を全滅させた！;#経験値をそれぞれ " + std::to_string(ExpTable[1]) +
                                   "p.獲得！#お金を 9 手に入れた！",
                               "wait:Aはレベルに2なった！", "wait:Bはレベルに2なった！"));
  EXPECT_EQ(Member(0).Level, 2);
  EXPECT_EQ(Member(1).Level, 2);
}

TEST_F(BattleTaskTest, AWholeBattleLostEndsAtTheTitle) {
  SetEnemyGroups({{[&] {
    auto e = Enemy("E0", 200);
    e.attack = 300;  // every hit fells a member
    e.speed = 200;   // and strikes first
    return e;
  }()}});
  StartBattle(0, true);
  while (ToNextMenu()) Choose(0), Press(dik::kReturn);
  // Answers each key wait with return and otherwise steps, until the battle task is gone. If it
  // never goes, the loop gives up after 50 turns and the next check fails.
  for (int i = 0; i < 50 && Battle(); ++i) {
    if (NextIs<TVnKeyWaitTask>()) {
      Press(dik::kReturn);
    } else {
      Step();
    }
  }
  EXPECT_EQ(Battle(), nullptr);
  EXPECT_NE(Top<TVnTitleTask>(), nullptr);
  ASSERT_FALSE(transcript.empty());
  EXPECT_EQ(transcript.back(), "wait:全滅してしまった‥‥");
}

TEST_F(BattleTaskTest, EscapeEndsTheBattleAndBringsTheFieldTuneBack) {
  StartBattle(0, false);  // a random encounter
  ASSERT_NE(Battle(), nullptr);
  ASSERT_TRUE(ToNextMenu());
  EXPECT_EQ(music->CurrentBgm, kBattleTune);
  Choose(3);  // 逃げる; the second member follows without a menu
  ToEnd();

  // The enemies may strike first; the escape ends the round: B never acts.
  ASSERT_FALSE(transcript.empty());
  EXPECT_EQ(transcript.back(), "wait:Aは逃げ出した！");
  EXPECT_THAT(transcript, ::testing::Not(::testing::Contains(::testing::HasSubstr("B"))));
  EXPECT_EQ(Member(0).Action, BattleAction::Escape);
  EXPECT_EQ(Member(1).Action, BattleAction::Escape);
  EXPECT_EQ(music->CurrentBgm, kFieldTune);
  EXPECT_FALSE(music->BgmPlaying);
  EXPECT_EQ(game->DisplayMode, kDisplayMap);
}

TEST_F(BattleTaskTest, AnEventsOwnTuneGoesOnAndRestartsAfterTheBattle) {
  // Unlike the constructor, this does not clear BgmPlaying after PlayBgm. The battle then keeps
  // tune 9 instead of changing to kBattleTune.
  music->PlayBgm(9);  // the event's tune instruction
  StartBattle(2, true);
  ASSERT_TRUE(ToNextMenu());
  EXPECT_EQ(music->CurrentBgm, 9);
  Choose(3);
  ToEnd();
  EXPECT_EQ(music->CurrentBgm, 9);
  EXPECT_EQ(music->PreviousBgm, 9) << "played again from its beginning";
}

TEST_F(BattleTaskTest, AGroupWithoutEnemiesEndsAtOnceAndLeavesTheTuneAlone) {
  // Starts from the map mode so that both the change to the battle mode and the way back can be
  // seen.
  game->SetDisplayMode(kDisplayMap);
  StartBattle(1, true);
  EXPECT_EQ(game->DisplayMode, kDisplayBattle);
  Step();
  EXPECT_EQ(Battle(), nullptr);
  EXPECT_THAT(transcript, IsEmpty());
  EXPECT_EQ(music->CurrentBgm, kFieldTune);
  EXPECT_FALSE(music->BgmPlaying);
  EXPECT_EQ(game->DisplayMode, kDisplayMap);
}

TEST_F(BattleTaskTest, ARandomEncounterWipesTheMapAndSlidesTheBannerIn) {
  Frame();  // the map picture is shown
  std::vector<int> bandRows;  // per picture shown: rows of the game area in the battle colour
  int whitePictures = 0;
  // The wipe presents its pictures inside StartBattle, before it returns, so only an observer can
  // see them. It holds references to locals and is taken off right afterwards, which also keeps
  // the banner's pictures out of the counts.
  shown->SetObserver([&](const PresentedFrame&) {
    int rows = 0;
    for (int y = 0; y < 400; ++y) {
      bool all = true;
      // Samples every eighth pixel, 80 per row, and leaves the row at the first one in another
      // colour.
      for (int x = 0; x < 640 && all; x += 8) all = shown->Index(x, y) == kBattleBackground;
      rows += all;
    }
    bandRows.push_back(rows);
    // A blink shows up in the palette, not in the pixels: the first game colour turns pure white.
    const PaletteEntry& game0 = shown->Palette()[kFirstGameColour];
    if (game0.red == 0xFF && game0.green == 0xFF && game0.blue == 0xFF) ++whitePictures;
  });
  StartBattle(0, false);
  shown->SetObserver({});

  EXPECT_GE(whitePictures, 2) << "two blinks";
  // The band grows by 16 lines each way in 11 flips, then the screen clears.
  std::vector<int> band(bandRows.begin(), bandRows.end());
  std::vector<int> expected;
  // Yields 32, 64 and so on up to 352 rows. The search wants these eleven in an unbroken run but
  // allows other pictures before and after it.
  for (int d = 16; d <= 176; d += 16) expected.push_back(2 * d);
  auto at = std::search(band.begin(), band.end(), expected.begin(), expected.end());
  EXPECT_NE(at, band.end()) << ::testing::PrintToString(band);
  EXPECT_EQ(band.back(), 400);
  EXPECT_EQ(game->DisplayMode, kDisplayBattle);
  EXPECT_NE(NextIs<TVnBattleStartTask>(), nullptr);
  EXPECT_FALSE(Windows().BattleMenuWindow.Visible());

  const int before = shown->PresentCount();
  Step();
  EXPECT_EQ(shown->PresentCount() - before, 18 + 1) << "18 steps of the banner, then the frame";
  EXPECT_EQ(music->CurrentBgm, kBattleTune);
  EXPECT_FALSE(music->BgmPlaying);
  EXPECT_TRUE(Windows().MessageWindow.Visible());
  EXPECT_TRUE(Windows().EnemySelectWindow.Visible());
  EXPECT_TRUE(Windows().BattleConditionWindow.Visible());
  EXPECT_TRUE(Windows().BattleConditionWindow.HighlightRow);
  EXPECT_TRUE(Windows().BattleMenuWindow.Visible());
  EXPECT_TRUE(EnemyGroup->Visible);
}

TEST_F(BattleTaskTest, EndOfRoundFindsWakesAndRevivesInTheirOrder) {
  SetEnemyGroups({{Enemy("E0", 20), Enemy("E1", 20), Enemy("E2", 80, {0, 41}), Enemy("E3", 20)}});
  Member(0).Asleep = true;  // nobody can choose: the round ends at once
  Member(1).Asleep = true;
  StartBattle(0, true);
  // These states can be set only now, because StartBattle is what fills EnemyGroup; no round has
  // been stepped to its end yet.
  EnemyGroup->Enemies[0]->Hidden = true;
  EnemyGroup->Enemies[1]->Asleep = true;
  EnemyGroup->Enemies[2]->HP = 0;
  EnemyGroup->Enemies[3]->Asleep = true;
  // E0 acts in its hiding place; then the round is over.
  for (int i = 0; i < 40 && !NextIs<TVnFindEnemyTask>(); ++i) {
    if (NextIs<TVnKeyWaitTask>()) {
      Press(dik::kReturn);
    } else {
      Step();
    }
  }
  ASSERT_NE(NextIs<TVnFindEnemyTask>(), nullptr);

  // Top first: the found enemy, the members, the enemies, the revival.
  std::vector<std::string> order;
  // The battle task lies beneath everything the round pushed and is the only thing that ends this
  // walk, so it must still be on the stack.
  for (auto it = game->TaskStack().Tasks().rbegin(); *it != Battle(); ++it) {
    if (auto* f = dynamic_cast<TVnFindEnemyTask*>(*it)) order.push_back("find " + f->Enemy->Name);
    if (auto* w = dynamic_cast<TVnWakeUpTask*>(*it)) order.push_back("wake " + w->Sleeper->Name);
    if (auto* r = dynamic_cast<TVnReviveTask*>(*it)) order.push_back("revive " + r->Enemy->Name);
  }
  EXPECT_THAT(order, ElementsAre("find E0", "wake A", "wake B", "wake E1", "wake E3", "revive E2"));

  // A wakes, B sleeps on, E1 wakes, E3 sleeps on, E2 revives.
  ScriptRandom({{2, 0}, {2, 1}, {2, 0}, {2, 1}, {8, 0}});
  // Drops the texts of the round itself. Of the six tasks, finding E0 takes no draw, and B and E3
  // draw a 1 and show nothing, so four texts remain.
  transcript.clear();
  ASSERT_TRUE(ToNextMenu());
  EXPECT_THAT(transcript, ElementsAre("wait:E0を見つけた！", "wait:Aは目を覚ました！", "wait:E1は目を覚ました！",
                                      "wait:E2は生き返った！"));
  EXPECT_FALSE(EnemyGroup->Enemies[0]->Hidden);
  EXPECT_FALSE(Member(0).Asleep);
  EXPECT_TRUE(Member(1).Asleep);
  EXPECT_TRUE(EnemyGroup->Enemies[3]->Asleep);
  // E2 returns with an eighth of its 80 HP.
  EXPECT_EQ(EnemyGroup->Enemies[2]->HP, 10);
  // The new round lists the found and the revived enemy again.
  EXPECT_EQ(Windows().EnemySelectWindow.Enemies.size(), 4u);
  EXPECT_EQ(NextIs<TVnBattleMenuTask>()->MemberIndex, 0) << "only the woken member chooses";
}

TEST_F(BattleTaskTest, PoisonNeverFaintsAnybody) {
  MakeParty(4);
  SetEnemyGroups({{Enemy("E0", 9), Enemy("E1", 50), Enemy("E2", 50)}});
  StartBattle(0, true);
  struct Case {
    TVnCharacter* who;
    int hp;
    bool poisoned;
    int after;
  };
  // Enemies lose a tenth of their maximum HP, not of what they have left: E1 has a maximum of 50
  // and drops from 30 to 25. E2 would go from 3 to -2 and is held at 1.
  const Case cases[] = {
      {&Member(0), 40, true, 38},  // a twentieth of 40
      {&Member(1), 1, true, 1},    // stays at 1
      {&Member(2), 0, true, 0},    // fainted: nothing
      {&Member(3), 30, false, 30},
      {EnemyGroup->Enemies[0].get(), 9, true, 9},  // a tenth of 9 is 0
      {EnemyGroup->Enemies[1].get(), 30, true, 25},
      {EnemyGroup->Enemies[2].get(), 3, true, 1},
  };
  for (const Case& c : cases) {
    c.who->HP = c.hp;
    c.who->Poisoned = c.poisoned;
  }
  ApplyPoisonDamage();
  for (const Case& c : cases) EXPECT_EQ(c.who->HP, c.after) << c.who->Name;
}

TEST_F(BattleTaskTest, GuardingEndsWithTheRound) {
  StartBattle(0, true);
  ASSERT_TRUE(ToNextMenu());
  // Set by hand while the first menu is open, so the flag belongs to this round. The menu after
  // both members have chosen is already the next round's.
  EnemyGroup->Enemies[0]->Guarding = true;
  for (int m = 0; m < 2; ++m) {
    ASSERT_TRUE(ToNextMenu());
    Choose(0);
    Press(dik::kReturn);
  }
  ASSERT_TRUE(ToNextMenu());
  EXPECT_FALSE(EnemyGroup->Enemies[0]->Guarding);
}

TEST_F(BattleTaskTest, ContinuedAutoBattleSkipsTheMenusUntilCancelIsHeld) {
  GameSwitches.ContinueAutoBattle = true;
  StartBattle(2, true);  // the boss stands for several rounds
  ASSERT_TRUE(ToNextMenu());
  Choose(4);  // 自動戦闘; the second member follows
  EXPECT_TRUE(AutoBattleChosen);
  // Counts entries that begin with the attacker's own text. Entries for key waits begin with
  // "wait:" and are therefore not counted twice.
  auto attacksOf = [this](const std::string& name) {
    return std::count_if(transcript.begin(), transcript.end(),
                         [&name](const std::string& t) { return t.starts_with(name + "の攻撃！"); });
  };
  // Rounds 1 and 2 run without menus: both members attack in each.
  for (int i = 0; i < 200 && (attacksOf("A") < 2 || attacksOf("B") < 2); ++i) {
    ASSERT_EQ(NextIs<TVnBattleMenuTask>(), nullptr);
    if (NextIs<TVnKeyWaitTask>()) {
      Press(dik::kReturn);
    } else {
      Step();
    }
  }
  // The loop ends once both have attacked twice, so a count above 2 would mean that one member got
  // an extra turn.
  EXPECT_EQ(attacksOf("A"), 2);
  EXPECT_EQ(attacksOf("B"), 2);
  EXPECT_TRUE(AutoBattleChosen);
  // キャンセル held when a round begins brings the menus back.
  for (int i = 0; i < 200 && Battle() && !NextIs<TVnBattleMenuTask>(); ++i) Step({dik::kEscape});
  ASSERT_NE(NextIs<TVnBattleMenuTask>(), nullptr);
  // Still 2, because the menu opens before anybody acts in the new round.
  EXPECT_EQ(attacksOf("A"), 2) << "the menus come in round 3";
  EXPECT_FALSE(AutoBattleChosen);
}

TEST_F(BattleTaskTest, WithoutContinuedAutoBattleTheMenusComeBack) {
  StartBattle(0, true);
  ASSERT_TRUE(ToNextMenu());
  Choose(4);
  // The choice holds for one round only: the next one asks again and has cleared the flag.
  EXPECT_TRUE(ToNextMenu());
  EXPECT_FALSE(AutoBattleChosen);
}

TEST_F(BattleTaskTest, AnEventBattleMeetsTheWholeGroup) {
  StartBattle(2, true);
  ASSERT_NE(Battle(), nullptr);
  ASSERT_EQ(EnemyGroup->Enemies.size(), 1u) << "an event battle keeps the whole group";
  EXPECT_EQ(EnemyGroup->Enemies[0]->Name, "Boss");
}

}  // namespace
}  // namespace vn::testing

namespace vn::testing {
namespace {

// Uses the plain BattleTest, since the constructor of BattleTaskTest would replace the demo's own
// groups with its test groups.
TEST_F(BattleTest, TheDemoMeetsTwoGroupsInTheFieldAndABossInTheVillage) {
  std::set<int> met;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) met.insert(EncounterGroupAt(x, y));
  }
  // An exact comparison: group 2, the boss, must not turn up on any of the 64 squares, and some
  // squares must have no encounter.
  EXPECT_EQ(met, (std::set<int>{0, 1, kNoEncounter}));
  EXPECT_EQ(EncounterGroupAt(0, 0), kNoEncounter) << "the village";
  const TVnEnemyGroup boss(2, true);
  ASSERT_EQ(boss.Enemies.size(), 1u);
  for (int g : {0, 1}) {
    const TVnEnemyGroup field(g, true);
    EXPECT_GE(field.Enemies.size(), 2u);
    // The boss must have more than five times the maximum HP of each single field enemy; exactly
    // five times is not enough.
    for (const auto& e : field.Enemies) EXPECT_GT(boss.Enemies[0]->MaxHP, e->MaxHP * 5);
  }
}

}  // namespace
}  // namespace vn::testing
