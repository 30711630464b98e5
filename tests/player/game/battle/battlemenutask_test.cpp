#include "player/game/battle/battlemenutask.h"

#include <gmock/gmock.h>

#include "player/game/battle/battle_fixture.h"
#include "player/game/battle/battlelisttasks.h"
#include "player/game/gamewindows.h"
#include "player/game/records/item.h"

namespace vn::testing {
namespace {

using ::testing::ElementsAre;

constexpr int kHerb = 1;   // the demo's HP medicine: aimed at one ally
constexpr int kSword = 2;  // a weapon: no target
constexpr int kHeal = 0;   // one ally
constexpr int kFire = 20;  // one enemy

class BattleMenuTest : public BattleTest {
 protected:
  BattleMenuTest() {
    SetEnemyGroups({{Enemy("E0", 20), Enemy("E1", 20), Enemy("E2", 20)}});
    Belongings.ClearBelongings();
  }

  // Plays until a member's menu shows, then writes down whose it is.
  void NextMenu() {
    ASSERT_TRUE(ToNextMenu());
    menus.push_back(NextIs<TVnBattleMenuTask>()->MemberIndex);
  }

  std::vector<int> menus;  // the members whose menus showed, in order
};

TEST_F(BattleMenuTest, CancelGoesBackOverAMemberWhoCannotAct) {
  MakeParty(3);
  Member(1).Asleep = true;
  StartBattle(0, true);

  NextMenu();
  // The first member's キャンセル only puts the cursor back on "戦う".
  Press(dik::kDown);
  Press(dik::kEscape);
  EXPECT_EQ(Windows().BattleMenuWindow.Cursor, 0);
  EXPECT_FALSE(Windows().BattleMenuWindow.Cancelable);
  Press(dik::kReturn);  // 戦う
  Press(dik::kDown);
  Press(dik::kReturn);  // the second enemy

  NextMenu();
  EXPECT_EQ(Member(0).Action, BattleAction::Attack);
  EXPECT_EQ(Member(0).Target, EnemyGroup->Enemies[1].get());
  EXPECT_TRUE(Windows().BattleMenuWindow.Cancelable);
  EXPECT_EQ(Windows().BattleConditionWindow.Cursor, 2) << "the choosing member's row";
  Press(dik::kEscape);  // back to the first member, past the sleeper
  NextMenu();
  EXPECT_EQ(Member(0).Target, nullptr) << "the choice starts afresh";
  Choose(3);  // 逃げる: the third member follows without a menu
  for (int i = 0; i < 4; ++i) Step();

  EXPECT_THAT(menus, ElementsAre(0, 2, 0));
  EXPECT_EQ(Member(0).Action, BattleAction::Escape);
  EXPECT_EQ(Member(2).Action, BattleAction::Escape);
  EXPECT_EQ(NextIs<TVnBattleMenuTask>(), nullptr);
}

TEST_F(BattleMenuTest, AfterTheFirstMemberChoseAgainTheSecondMemberChooses) {
  StartBattle(0, true);
  NextMenu();
  Choose(0);
  Press(dik::kReturn);
  NextMenu();
  Press(dik::kEscape);
  NextMenu();
  Choose(0);
  Press(dik::kDown);
  Press(dik::kDown);
  Press(dik::kReturn);
  NextMenu();
  Choose(0);
  Press(dik::kReturn);
  for (int i = 0; i < 3; ++i) Step();
  EXPECT_THAT(menus, ElementsAre(0, 1, 0, 1));
  EXPECT_EQ(Member(0).Target, EnemyGroup->Enemies[2].get());
  EXPECT_EQ(Member(1).Target, EnemyGroup->Enemies[0].get());
}

TEST_F(BattleMenuTest, CancellingTheEnemyChoiceReturnsToTheMenuOnFight) {
  StartBattle(0, true);
  NextMenu();
  Press(dik::kReturn);
  ASSERT_NE(NextIs<TVnEnemySelectTask>(), nullptr);
  Press(dik::kEscape);
  NextMenu();
  EXPECT_THAT(menus, ElementsAre(0, 0));
  EXPECT_EQ(Windows().BattleMenuWindow.Cursor, 0);
  EXPECT_EQ(Member(0).Target, nullptr);
}

TEST_F(BattleMenuTest, AMemberWithoutMagicIsToldSoUntilAKeyIsPressed) {
  StartBattle(0, true);
  NextMenu();
  Choose(1);  // 魔法
  ASSERT_NE(NextIs<TVnKeyWaitTask>(), nullptr);
  EXPECT_TRUE(Windows().BattleNoMagicWindow.Visible());
  EXPECT_EQ(Windows().BattleNoMagicWindow.Area, (CellRect{42, 30, 80, 48}));
  Step();
  Step();
  EXPECT_TRUE(Windows().BattleNoMagicWindow.Visible()) << "a key must be pressed";
  Press(dik::kReturn);
  NextMenu();
  EXPECT_FALSE(Windows().BattleNoMagicWindow.Visible());
  EXPECT_THAT(menus, ElementsAre(0, 0));
  EXPECT_EQ(Windows().BattleMenuWindow.Cursor, 1) << "no choice was made: the cursor stays";
}

TEST_F(BattleMenuTest, MagicAimedAtAnEnemyOrAnAlly) {
  Member(0).LearnLevel[kHeal] = 1;
  Member(0).LearnLevel[kFire] = 1;
  StartBattle(0, true);
  NextMenu();
  Choose(1);
  ASSERT_NE(NextIs<TVnBattleMagicTask>(), nullptr);
  EXPECT_EQ(Windows().MagicWindow.Area, (CellRect{24, 30, 80, 48}));
  EXPECT_EQ(Windows().MagicWindow.CurrentMagic(), kHeal);
  // Cancelling the list returns to the menu.
  Press(dik::kEscape);
  NextMenu();
  EXPECT_FALSE(Windows().MagicWindow.Visible());

  Choose(1);
  Press(dik::kDown);  // ファイア
  Press(dik::kReturn);
  ASSERT_NE(NextIs<TVnEnemySelectTask>(), nullptr);
  Press(dik::kDown);
  Press(dik::kReturn);
  NextMenu();  // the second member
  EXPECT_EQ(Member(0).Action, BattleAction::Magic);
  EXPECT_EQ(Member(0).ActionArg & 0xFF, kFire);
  EXPECT_EQ(Member(0).Target, EnemyGroup->Enemies[1].get());

  // The first member again: healing the second member, after a cancelled
  // member choice that returns to the list.
  Press(dik::kEscape);
  NextMenu();
  Choose(1);
  Press(dik::kReturn);  // ヒール
  ASSERT_NE(NextIs<TVnBattlePlayerSelectTask>(), nullptr);
  EXPECT_FALSE(Windows().BattleConditionWindow.HighlightRow);
  Press(dik::kEscape);
  EXPECT_NE(NextIs<TVnBattleMagicTask>(), nullptr);
  EXPECT_TRUE(Windows().BattleConditionWindow.HighlightRow);
  Press(dik::kReturn);
  // Rows below the last member cannot be chosen; a fainted member can.
  Member(1).HP = 0;
  Press(dik::kUp);  // row 3: no member
  Press(dik::kReturn);
  ASSERT_NE(NextIs<TVnBattlePlayerSelectTask>(), nullptr);
  Press(dik::kUp);
  Press(dik::kUp);  // row 1
  Press(dik::kReturn);
  NextMenu();
  EXPECT_THAT(menus, ElementsAre(0, 0, 1, 0, 1));
  EXPECT_EQ(Member(0).ActionArg & 0xFF, kHeal);
  EXPECT_EQ(Member(0).Target, &Member(1));
}

TEST_F(BattleMenuTest, ItemsFromTheListWithTheirTargets) {
  Belongings.AddItem(kSword);
  Belongings.AddItem(kHerb);
  StartBattle(0, true);
  NextMenu();
  Choose(2);  // アイテム
  ASSERT_NE(NextIs<TVnBattleItemTask>(), nullptr);
  EXPECT_EQ(Windows().ItemWindow.Area, (CellRect{24, 30, 80, 48}));
  // An empty entry does nothing.
  Press(dik::kDown);
  Press(dik::kDown);
  Press(dik::kReturn);
  EXPECT_NE(NextIs<TVnBattleItemTask>(), nullptr);
  // The medicine goes to a member; cancelling that returns to the list.
  Press(dik::kUp);
  Press(dik::kReturn);
  ASSERT_NE(NextIs<TVnBattlePlayerSelectTask>(), nullptr);
  Press(dik::kEscape);
  ASSERT_NE(NextIs<TVnBattleItemTask>(), nullptr);
  Press(dik::kReturn);
  Press(dik::kDown);
  Press(dik::kReturn);
  NextMenu();
  EXPECT_EQ(Member(0).Action, BattleAction::Item);
  EXPECT_EQ(Member(0).ActionArg, kHerb);
  EXPECT_EQ(Member(0).Target, &Member(1));
  EXPECT_FALSE(Windows().ItemWindow.Visible());

  // A weapon can be chosen; it has no target.
  Choose(2);
  Press(dik::kUp);  // the list reopens on the medicine; the sword is above
  Press(dik::kReturn);
  for (int i = 0; i < 3; ++i) Step();
  EXPECT_EQ(Member(1).ActionArg, kSword);
  EXPECT_EQ(Member(1).Target, nullptr);
  EXPECT_THAT(menus, ElementsAre(0, 1));
}

TEST_F(BattleMenuTest, ControlSortsTheInventory) {
  Belongings.AddItem(kSword);
  Belongings.AddItem(kHerb);
  StartBattle(0, true);
  NextMenu();
  Choose(2);
  Press(dik::kLeftControl);
  EXPECT_EQ(Belongings.ItemIds[0], kHerb) << "medicine sorts first";
  EXPECT_NE(Windows().ItemWindow.Entries[0].find(GetItem(kHerb).Name), std::string::npos);
}

TEST_F(BattleMenuTest, TheEnemyChoiceIgnoresDecidingAnEmptyList) {
  StartBattle(0, true);
  NextMenu();
  Windows().EnemySelectWindow.Enemies.clear();
  Windows().EnemySelectWindow.Lines.clear();
  Press(dik::kReturn);
  Press(dik::kReturn);
  EXPECT_NE(NextIs<TVnEnemySelectTask>(), nullptr) << "nothing to aim at";
  Press(dik::kEscape);
  EXPECT_NE(NextIs<TVnBattleMenuTask>(), nullptr);
}

}  // namespace
}  // namespace vn::testing
