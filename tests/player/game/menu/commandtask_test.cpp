/*
 * Drives the command menu with key presses and checks each of its branches: opening, cancelling,
 * and what is left on screen afterwards. A branch is a task on top of the menu's own, so the tests
 * look at the type of the top task and at the windows that are visible. Entries are reached by
 * counting key presses from the cursor's last place, which makes the order of presses part of each
 * test. The text of the switch monitor is checked on its own first, without a game.
 */
#include "player/game/menu/commandtask.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>

#include "player/game/menu/equiptask.h"
#include "player/game/menu/fieldmagictask.h"
#include "player/game/menu/itemtask.h"
#include "player/game/menu/menu_fixture.h"
#include "player/game/menu/windowcontrol.h"
#include "player/game/records/eventflags.h"

namespace vn::testing {
namespace {

// Event flags are global, so the test clears them before it starts and again when it is done.
TEST(SwitchMonitorText, ListsTheSetFlagsFiveToALine) {
  ClearEventFlags();
  const std::string heading = Sjis("★オンになっているゲーム進行スイッチ‥‥");
  EXPECT_EQ(BuildSwitchMonitorText(), heading);

  for (int flag : {0, 3, 10}) SetEventFlag(flag, true);
  // A # opens each line of five flags and the number is padded to three places, so flags 0, 3 and
  // 10 share one line.
  EXPECT_EQ(BuildSwitchMonitorText(), heading + "#[  0" + Sjis("番] ") + "[  3" + Sjis("番] ") + "[ 10" + Sjis("番] "));

  for (int flag = 0; flag < kEventFlagCount; ++flag) SetEventFlag(flag, true);
  const std::string all = BuildSwitchMonitorText();
  EXPECT_EQ(heading.size(), 40u);
  // An entry is "[", three places for the number, the two bytes of the character and "] ", 8 bytes
  // together. With 200 flags that gives 40 + 40 + 1600 = 1680 bytes.
  EXPECT_EQ(all.size(), heading.size() + 40 + 200 * 8);  // forty lines of five 8-byte entries
  EXPECT_EQ(std::count(all.begin(), all.end(), '#'), 40);
  EXPECT_EQ(all.substr(all.size() - 8), "[199" + Sjis("番] "));
  ClearEventFlags();
}

class CommandMenuTest : public MenuTest {};

TEST_F(CommandMenuTest, OpensOnTheFirstEntryAndKeepsTheChosenEntryAfterABranch) {
  OpenMenu();
  EXPECT_EQ(Windows().CommandMenuWindow.Cursor, 0);
  EXPECT_TRUE(Windows().CommandMenuWindow.Visible());
  EXPECT_TRUE(Windows().CommandConditionWindow.Visible());
  EXPECT_TRUE(Windows().GoldWindow.Visible());
  // Five presses lead from the first entry to the sixth, the system branch.
  Press(dik::kDown, 5);
  Press(dik::kReturn);
  ASSERT_NE(Top<TVnSystemTask>(), nullptr);
  Press(dik::kEscape);
  Frame();
  ASSERT_NE(Top<TVnCommandMenuTask>(), nullptr);
  EXPECT_EQ(Windows().CommandMenuWindow.Cursor, 5);
  EXPECT_FALSE(Windows().SystemWindow.Visible());
  // Closed and opened again: back on the first entry, nothing left on screen.
  Press(dik::kEscape);
  Frame();
  EXPECT_EQ(Top<TVnMapTask>(), map);
  EXPECT_TRUE(game->WindowList().Windows().empty());
  OpenMenu();
  EXPECT_EQ(Windows().CommandMenuWindow.Cursor, 0);
}

// The cases stand in the menu's order, so an entry's number picks both its text and the task
// expected from it.
TEST_F(CommandMenuTest, EachEntryOpensTheBranchItsTextNamesAndCancellingItLeavesTheScreenAsItWas) {
  struct Case {
    const char* text;
    std::function<bool()> opened;
  } cases[] = {
      {"アイテム", [this] { return Top<TVnCommandItemTask>() != nullptr; }},
      {"魔法", [this] { return Top<TVnCommandMagicUserTask>() != nullptr; }},
      {"装備", [this] { return Top<TVnEquipMenuTask>() != nullptr; }},
      {"ステータス", [this] { return Top<TVnCommandPlayerSelectTask>() != nullptr; }},
      {"並び替え", [this] { return Top<TVnCommandFormationTask>() != nullptr; }},
      {"システム", [this] { return Top<TVnSystemTask>() != nullptr; }},
  };
  OpenMenu();
  const TVnCommandMenuWindow& menu = Windows().CommandMenuWindow;
  const std::vector<TVnWindow*> screen = {&Windows().CommandMenuWindow, &Windows().CommandConditionWindow,
                                         &Windows().GoldWindow};
  EXPECT_EQ(game->WindowList().Windows(), screen);
  // Has to hold before the loop, which uses the menu's line number as an index into the cases.
  ASSERT_EQ(menu.Lines.size(), std::size(cases));
  for (int entry = 0; entry < menu.LineCount(); ++entry) {
    const Case& c = cases[entry];
    SCOPED_TRACE(c.text);
    EXPECT_EQ(SjisToUtf8(menu.Lines[static_cast<std::size_t>(entry)]), c.text);
    Press(dik::kDown, entry);
    Press(dik::kReturn);
    EXPECT_TRUE(c.opened());
    Press(dik::kEscape);
    Frame();
    ASSERT_NE(Top<TVnCommandMenuTask>(), nullptr);
    EXPECT_EQ(menu.Cursor, entry);
    // Compares the order of the windows as well as which ones are there, so a branch may leave
    // none of its own behind nor move one to another place.
    EXPECT_EQ(game->WindowList().Windows(), screen);
    // Takes the cursor back to the first entry, from which the next round counts its presses.
    Press(dik::kUp, entry);
  }
}

TEST_F(CommandMenuTest, TheMonitorIsListedOnlyWhileControlIsHeld) {
  OpenMenu();
  Press(dik::kDown, 5);
  // Control is down in this one frame only, yet the list still has its fourth line after the next
  // frame: the key matters when the branch is opened.
  Frame({dik::kLeftControl, dik::kReturn});
  Frame();
  ASSERT_NE(Top<TVnSystemTask>(), nullptr);
  EXPECT_EQ(Windows().SystemWindow.LineCount(), 4);
  SetEventFlag(7, true);
  Press(dik::kDown, 3);
  Press(dik::kReturn);
  ASSERT_NE(MessageTask(), nullptr);
  // Part of the message may be on screen and the rest still waiting, so both are searched
  // together.
  EXPECT_NE((Shown() + PendingMessage()).find("[  7番] "), std::string::npos);
  ReadMessages();
  EXPECT_NE(Top<TVnCommandMenuTask>(), nullptr);
  EXPECT_FALSE(Windows().SystemWindow.Visible());
  // The cursor is still on the system entry, so one press opens it again, this time without
  // Control and with three lines.
  Press(dik::kReturn);
  EXPECT_EQ(Windows().SystemWindow.LineCount(), 3);
  ClearEventFlags();
}

TEST_F(CommandMenuTest, StatusShowsAMemberAndIgnoresEmptyRows) {
  OpenMenu();
  Press(dik::kDown, 3);
  Press(dik::kReturn);
  Press(dik::kDown, 3);  // the fourth row has no member
  Press(dik::kReturn);
  EXPECT_NE(Top<TVnCommandPlayerSelectTask>(), nullptr);
  EXPECT_FALSE(Windows().StatusWindow.Visible());
  // From the fourth row two presses up lead to row 1, which holds a member. Its status stays on
  // screen while the command menu is the top task again.
  Press(dik::kUp, 2);
  Press(dik::kReturn);
  EXPECT_NE(Top<TVnCommandMenuTask>(), nullptr);
  EXPECT_TRUE(Windows().StatusWindow.Visible());
  EXPECT_EQ(Windows().StatusWindow.MemberIndex, 1);
}

TEST_F(CommandMenuTest, FormationNumbersTheMembersWithUndoAndCancel) {
  OpenMenu();
  Press(dik::kDown, 4);
  Press(dik::kReturn);
  ASSERT_NE(Top<TVnCommandFormationTask>(), nullptr);
  EXPECT_EQ(Windows().HintWindow.HintIndex, 5);
  // Holds a number for each row: 0 for a row not yet picked, otherwise its place in the new
  // formation.
  const auto& order = Windows().CommandConditionWindow.Order;

  Press(dik::kDown, 2);
  Press(dik::kReturn);  // row 2 leads
  Press(dik::kReturn);  // already numbered: ignored
  Press(dik::kDown);
  Press(dik::kReturn);  // the empty fourth row: ignored
  EXPECT_EQ(order, (std::array<std::int32_t, 4>{0, 0, 1, 0}));
  // Down from the fourth row wraps round to row 0.
  Press(dik::kDown);
  Press(dik::kReturn);  // row 0 second
  EXPECT_EQ(order, (std::array<std::int32_t, 4>{2, 0, 1, 0}));
  EXPECT_EQ(Windows().HintWindow.HintIndex, 7);
  Press(dik::kEscape);  // undoes the second pick only
  EXPECT_EQ(order, (std::array<std::int32_t, 4>{0, 0, 1, 0}));
  ASSERT_NE(Top<TVnCommandFormationTask>(), nullptr);
  // Undoing the pick left the cursor on row 0, so this press numbers it second again.
  Press(dik::kReturn);
  Press(dik::kDown);
  Press(dik::kReturn);  // row 1 last: done
  // The third pick was the last one possible, and the formation takes effect without a further
  // key: row 2 leads, then rows 0 and 1, and the empty place stays at the end.
  EXPECT_EQ(Party.Members, (std::array<int, 4>{2, 0, 1, kNoMember}));
  EXPECT_EQ(Party.LeaderGraphic, Players[2].Graphic);
  EXPECT_NE(Top<TVnCommandMenuTask>(), nullptr);
  EXPECT_FALSE(Windows().CommandConditionWindow.ShowOrder);

  // Cancelling before any pick changes nothing.
  Press(dik::kReturn);
  Press(dik::kReturn);
  // The first Escape takes back the pick just made and the second leaves the task, so the party
  // stays as it was.
  Press(dik::kEscape);
  Press(dik::kEscape);
  EXPECT_NE(Top<TVnCommandMenuTask>(), nullptr);
  EXPECT_EQ(Party.Members, (std::array<int, 4>{2, 0, 1, kNoMember}));
}

TEST_F(CommandMenuTest, FormationAboardAVehicleKeepsTheVehiclePicture) {
  // Without this switch the menu would not open aboard the ship.
  GameSwitches.VehicleCommandMode = true;
  HeroLocation = ShipLocation = At(1, 1, 10, 6);
  SetTile(HeroLocation, kSea);
  Party.SetTravelMode(kByShip);
  OpenMenu();
  Press(dik::kDown, 4);
  Press(dik::kReturn);
  // Picks rows 0, 1 and 2 in turn. The third pick completes the formation, which must not replace
  // the ship's picture with that of the new leader.
  for (int i = 0; i < 3; ++i) {
    Press(dik::kReturn);
    Press(dik::kDown);
  }
  EXPECT_EQ(Party.LeaderGraphic, Party.ShipGraphic);
}

TEST_F(CommandMenuTest, QuitEndsTheProgram) {
  OpenMenu();
  Press(dik::kDown, 5);
  Press(dik::kReturn);
  // Two presses down reach the third line of the system window, the last one when Control is not
  // held.
  Press(dik::kDown, 2);
  Frame({dik::kReturn});
  EXPECT_EQ(game->DisplayMode, kDisplayQuitting);
  EXPECT_TRUE(app.Terminated());
  EXPECT_FALSE(Windows().SystemWindow.Visible());
}

}  // namespace
}  // namespace vn::testing
