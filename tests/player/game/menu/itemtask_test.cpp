/*
 * Plays the item screens of the command menu by key presses and checks the belongings, the party,
 * the windows and the task stack afterwards. Each test first fills the inventory with Hold(); most
 * then call ChooseItem(), which opens the menu itself and so has to start from the map. Where the
 * outcome is a message, its text is looked for in the written and the pending part together, since
 * the message task may have stopped halfway.
 */
#include "player/game/menu/itemtask.h"

#include <gtest/gtest.h>

#include "player/game/gameswitches.h"
#include "player/game/menu/hintline.h"
#include "player/game/menu/menu_fixture.h"
#include "player/game/menu/windowcontrol.h"

namespace vn::testing {
namespace {

class ItemTaskTest : public MenuTest {
 protected:
  // Fills from slot 0 in list order, so a pair's position in the list is the slot number
  // ChooseItem() takes.
  void Hold(std::initializer_list<std::pair<int, int>> slots) {
    Belongings.ClearBelongings();
    int i = 0;
    for (auto [item, count] : slots) {
      Belongings.ItemIds[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(item);
      Belongings.Counts[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(count);
      ++i;
    }
  }
  // The item list with the cursor on `slot` (on its first page), then the item menu's `entry`.
  void ChooseItem(int slot, int entry) {
    OpenMenu();
    Press(dik::kReturn);
    // A failed ASSERT leaves only this helper and not the calling test, so tests that depend on
    // the next task check it again.
    ASSERT_NE(Top<TVnCommandItemTask>(), nullptr);
    Press(dik::kDown, slot);
    Press(dik::kReturn);
    ASSERT_NE(Top<TVnItemMenuTask>(), nullptr);
    Press(dik::kDown, entry);
    Press(dik::kReturn);
  }
};

TEST_F(ItemTaskTest, DiscardingThrowsAwayTheChosenSlot) {
  // Two slots hold herbs, 106 in all. Only the 7 of slot 2 may go, so the 99 left over show that
  // the slot counts, not the item number.
  Hold({{kHerb, 99}, {kEther, 3}, {kHerb, 7}});
  ChooseItem(2, 1);
  ASSERT_NE(Top<TVnDiscardTask>(), nullptr);
  EXPECT_EQ(Windows().DiscardYesNoWindow.Cursor, 1);  // starts on "いいえ"
  EXPECT_TRUE(Windows().DiscardWindow.Visible());
  Press(dik::kUp);
  Press(dik::kReturn);
  EXPECT_NE((Shown() + PendingMessage()).find("やくそうを捨てました。"), std::string::npos);
  ReadMessages();
  Frame();
  EXPECT_NE(Top<TVnCommandItemTask>(), nullptr);  // back at the list
  EXPECT_FALSE(Windows().DiscardWindow.Visible());
  EXPECT_EQ(CountOf(kHerb), 99);
  EXPECT_EQ(Belongings.ItemIds[2], kNoItem);
}

TEST_F(ItemTaskTest, AnUnsellableItemIsKeptUnlessTheOptionAllowsIt) {
  Hold({{kRope, 1}});
  ChooseItem(0, 1);
  EXPECT_NE((Shown() + PendingMessage()).find("このアイテムは捨てられません。"), std::string::npos);
  ReadMessages();
  Frame();
  EXPECT_EQ(CountOf(kRope), 1);
  GameSwitches.DiscardUnsellable = true;
  // The list is on top again with the cursor still on the rope, so the menu need not be reopened.
  Press(dik::kReturn);
  Press(dik::kDown);
  Press(dik::kReturn);
  EXPECT_NE(Top<TVnDiscardTask>(), nullptr);
  Press(dik::kReturn);  // "いいえ"
  Frame();
  EXPECT_EQ(CountOf(kRope), 1);
}

TEST_F(ItemTaskTest, UsingAMedicineOnAChosenMember) {
  Hold({{kHerb, 2}});
  Member(1).HP = 4;
  ChooseItem(0, 0);
  ASSERT_NE(Top<TVnCommandItemTargetTask>(), nullptr);
  EXPECT_EQ(Windows().HintWindow.HintIndex, 9);
  // Three steps down from row 0 reach row 3, which the fixture's party leaves empty; the press
  // there must neither end the choice nor spend a herb. Two steps up then reach row 1, ベス.
  Press(dik::kDown, 3);
  Press(dik::kReturn);  // no member there
  ASSERT_NE(Top<TVnCommandItemTargetTask>(), nullptr);
  Press(dik::kUp, 2);
  Press(dik::kReturn);
  EXPECT_NE((Shown() + PendingMessage()).find("ベスのＨＰが"), std::string::npos);
  ReadMessages();
  Frame();
  EXPECT_GT(Member(1).HP, 4);
  EXPECT_EQ(CountOf(kHerb), 1);
  EXPECT_NE(Top<TVnCommandItemTask>(), nullptr);
  EXPECT_TRUE(Windows().MessageWindow.Lines.empty());
}

TEST_F(ItemTaskTest, AnItemWithoutAFieldUseStays) {
  for (int item : {kFireScroll, kBrokenScroll}) {
    SCOPED_TRACE(item);
    Hold({{item, 1}});
    ChooseItem(0, 0);
    EXPECT_NE((Shown() + PendingMessage()).find("しかし、何も起きなかった！"), std::string::npos);
    ReadMessages();
    Frame();
    EXPECT_EQ(CountOf(item), 1);
    // Back over the command menu to the map, where the next round's OpenMenu() has to begin.
    Press(dik::kEscape);
    Press(dik::kEscape);
    ASSERT_EQ(Top<TVnMapTask>(), map);
  }
}

TEST_F(ItemTaskTest, TheWholePartyIsHealedByOneItem) {
  Hold({{kPartyScroll, 1}});
  Member(0).HP = 1;
  // A fallen member must stay at 0 while the living one gains HP.
  Member(1).HP = 0;
  ChooseItem(0, 0);
  EXPECT_NE((Shown() + PendingMessage()).find("ＨＰがそれぞれ"), std::string::npos);
  EXPECT_GT(Member(0).HP, 1);
  EXPECT_EQ(Member(1).HP, 0);
  EXPECT_EQ(CountOf(kPartyScroll), 0);
}

TEST_F(ItemTaskTest, TheReturnItemWarpsToTheReturnPoint) {
  Hold({{kWarpWing, 1}});
  ReturnLocation = At(2, 3, 4, 5);
  ChooseItem(0, 0);
  for (int i = 0; i < 10 && !Top<TVnMapTask>(); ++i) Frame();  // written without a key wait
  ASSERT_EQ(game->TaskStack().Count(), 1u);
  EXPECT_NE(Top<TVnMapTask>(), nullptr);
  EXPECT_TRUE(SamePlace(HeroLocation, At(2, 3, 4, 5)));
  EXPECT_EQ(CountOf(kWarpWing), 0);
  EXPECT_EQ(game->DisplayMode, kDisplayMap);
  EXPECT_TRUE(game->WindowList().Windows().empty());
}

TEST_F(ItemTaskTest, ControlSortsTheList) {
  Hold({{kRope, 1}, {kHerb, 2}});
  OpenMenu();
  Press(dik::kReturn);
  Press(dik::kLeftControl);
  // The herb is item 0 and the rope item 14, so sorting swaps them.
  EXPECT_EQ(Belongings.ItemIds[0], kHerb);
  EXPECT_EQ(HintLine.Mode, kHintItem);
  Press(dik::kEscape);
  Frame();
  EXPECT_NE(Top<TVnCommandMenuTask>(), nullptr);
  EXPECT_FALSE(Windows().ItemWindow.Visible());
  EXPECT_EQ(HintLine.Mode, kHintNone);
}

}  // namespace
}  // namespace vn::testing
