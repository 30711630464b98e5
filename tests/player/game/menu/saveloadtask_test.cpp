/*
 * Drives the save and load windows by key presses, from the map through the system menu and from
 * the title menu, and checks the files, the task stack and the windows left behind. The fixture
 * opens the slot list and walks to a slot; each test then looks at what saving or loading did.
 * After choosing a slot to load, the tests run one more frame before they look at the result,
 * while a save is checked right after its key press.
 */
#include "player/game/menu/saveloadtask.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "player/game/menu/hintline.h"
#include "player/game/menu/menu_fixture.h"
#include "player/game/menu/saveslots.h"
#include "player/game/menu/windowcontrol.h"
#include "player/game/titletask.h"

namespace vn::testing {
namespace {

class SaveLoadTest : public MenuTest {
 protected:
  // From the map: the menu, "システム", then save (0) or load (1).
  void OpenSlots(int entry) {
    OpenMenu();
    Press(dik::kDown, 5);
    Press(dik::kReturn);
    Press(dik::kDown, entry);
    Press(dik::kReturn);
  }
  // Moves to slot 1..8 of a window showing page 0 with the cursor on its top.
  void ChooseSlot(int slot) {
    // Right turns to the second page and keeps the row, so slot 6 takes one Right and, as (6 - 1)
    // % 4 is 1, one Down. Started elsewhere than on slot 1, the same keys would reach another
    // slot.
    if (slot > 4) Press(dik::kRight);
    Press(dik::kDown, (slot - 1) % 4);
    Press(dik::kReturn);
  }
  std::string SlotFile(int slot) { return folder / ("SaveData." + std::to_string(slot)); }
  bool NoWindows() { return game->WindowList().Windows().empty(); }
};

TEST_F(SaveLoadTest, EverySlotSavesAndLoadsBack) {
  for (int slot = 1; slot <= 8; ++slot) {
    // A different amount for each slot lets the loads below tell the files apart: slot 3 holds
    // 1003.
    Gold = 1000 + slot;
    OpenSlots(0);
    ASSERT_NE(Top<TVnSaveTask>(), nullptr);
    ChooseSlot(slot);
    ASSERT_TRUE(std::filesystem::exists(SlotFile(slot))) << slot;
    ASSERT_NE(Top<TVnSystemTask>(), nullptr);  // back without a message
    EXPECT_FALSE(Windows().SaveDataWindow.Visible());
    Press(dik::kEscape);
    Press(dik::kEscape);
    ASSERT_EQ(Top<TVnMapTask>(), map);
  }
  for (int slot = 8; slot >= 1; --slot) {
    // Cleared first, so the expected amount can only come from the file.
    Gold = 0;
    OpenSlots(1);
    ASSERT_NE(Top<TVnLoadTask>(), nullptr);
    ChooseSlot(slot);
    Frame();
    EXPECT_EQ(Gold, 1000 + slot);
    ASSERT_EQ(game->TaskStack().Count(), 1u);
    // The load leaves one task on the stack, and the pointer from before the load may no longer be
    // that task.
    map = Top<TVnMapTask>();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(game->DisplayMode, kDisplayMap);
    EXPECT_TRUE(NoWindows());
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(SaveLoadTest, PagesSwitchSideways) {
  OpenSlots(0);
  EXPECT_EQ(Windows().SaveDataWindow.SlotNumber(), 1);
  Press(dik::kUp);  // wraps inside the page
  EXPECT_EQ(Windows().SaveDataWindow.SlotNumber(), 4);
  EXPECT_EQ(HintLine.Mode, kHintSaveSlot);
  // SlotIndex counts from 0 and SlotNumber from 1, so slot 4 has index 3.
  EXPECT_EQ(HintLine.SlotIndex, 3);
  // Sideways keeps the row and wraps between the two pages: slot 4 goes left to 8, and 5 goes
  // right to 1.
  Press(dik::kLeft);
  EXPECT_EQ(Windows().SaveDataWindow.SlotNumber(), 8);
  Press(dik::kDown);
  EXPECT_EQ(Windows().SaveDataWindow.SlotNumber(), 5);
  Press(dik::kRight);
  EXPECT_EQ(Windows().SaveDataWindow.SlotNumber(), 1);
  Press(dik::kEscape);
  Frame();
  EXPECT_EQ(HintLine.Mode, kHintNone);
  EXPECT_FALSE(Windows().SaveDataWindow.Visible());
}

TEST_F(SaveLoadTest, AnEmptySlotIsIgnoredAndADamagedOneRefused) {
  { std::ofstream(SlotFile(2), std::ios::binary) << std::string(100, 'x'); }
  const TVnLocation before = HeroLocation;
  Gold = 77;
  OpenSlots(1);
  ChooseSlot(1);  // no file: the choice goes on
  Frame();
  ASSERT_NE(Top<TVnLoadTask>(), nullptr);
  EXPECT_FALSE(Top<TVnLoadTask>()->Decided);
  Press(dik::kDown);
  Press(dik::kReturn);  // too short: nothing changes, and the player is told
  Frame();
  ASSERT_NE(Top<TVnLoadTask>(), nullptr);
  // One error after two choices: the damaged file is reported, the empty slot is not.
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_EQ(Gold, 77);
  EXPECT_TRUE(SamePlace(HeroLocation, before));
  EXPECT_EQ(game->DisplayMode, kDisplayCommandMenu);
  EXPECT_TRUE(game->Timer().Enabled());
}

TEST_F(SaveLoadTest, AFailedSaveKeepsTheOldFileAndSaysSo) {
  // A folder in the slot's place cannot be replaced by a file.
  std::filesystem::create_directory(SlotFile(3));
  { std::ofstream(SlotFile(3) + "/keep") << "old"; }
  OpenSlots(0);
  ChooseSlot(3);
  ASSERT_NE(MessageTask(), nullptr);
  // Part of the text may still be waiting to be shown, so both parts are searched together.
  EXPECT_NE((Shown() + PendingMessage()).find("保存できませんでした"), std::string::npos);
  ReadMessages();
  Frame();
  EXPECT_NE(Top<TVnSystemTask>(), nullptr);
  EXPECT_FALSE(Windows().MessageWindow.Visible());
  EXPECT_TRUE(std::filesystem::exists(SlotFile(3) + "/keep"));
}

TEST_F(SaveLoadTest, TheTitleMenuLoadsInItsOwnPlace) {
  Gold = 4321;
  OpenSlots(0);
  ChooseSlot(6);
  game->ResetGame();  // F9
  EXPECT_TRUE(NoWindows());
  Frame({dik::kReturn});
  Frame();
  ASSERT_NE(Top<TVnTitleSelectTask>(), nullptr);
  Press(dik::kDown);
  Press(dik::kReturn);
  ASSERT_NE(Top<TVnLoadTask>(), nullptr);
  EXPECT_EQ(Windows().SaveDataWindow.Area, (CellRect{32, 24, 50, 42}));
  Press(dik::kDown);  // moves the slot cursor, not the title menu's
  EXPECT_EQ(Windows().SaveDataWindow.Cursor, 1);
  EXPECT_EQ(Windows().TitleSelectWindow.Cursor, 1);
  Press(dik::kEscape);
  Frame();
  ASSERT_NE(Top<TVnTitleSelectTask>(), nullptr);
  EXPECT_FALSE(Windows().SaveDataWindow.Visible());
  EXPECT_EQ(Windows().TitleSelectWindow.Cursor, 1);

  // The title cursor still stands on the load entry, so Return alone opens the slots again.
  Press(dik::kReturn);
  ASSERT_NE(Top<TVnLoadTask>(), nullptr);
  // This needs a reopened window to start on slot 1 again. Had it kept the row from the Down
  // before Escape, the keys would end on slot 7.
  ChooseSlot(6);
  Frame();
  EXPECT_EQ(Gold, 4321);
  EXPECT_NE(Top<TVnMapTask>(), nullptr);
  EXPECT_EQ(game->TaskStack().Count(), 1u);
  EXPECT_TRUE(NoWindows());
}

}  // namespace
}  // namespace vn::testing
