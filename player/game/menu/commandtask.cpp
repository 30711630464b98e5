/*
 * Runs the field command menu as tasks on a stack. The menu task looks the cursor's row up in one
 * table of texts and openers, and the opener pushes the task for that branch. The tasks hand their
 * results over through shared window state (cursors, Order, MemberIndex) and through the flags
 * Decided and Cancelled, which the base select task works with. Clearing Decided keeps a menu open
 * for another choice, while leaving it set marks the choice as final. Branches here go back by way
 * of RestoreCommandScreen, which rebuilds the menu screen from nothing.
 */
#include "player/game/menu/commandtask.h"

#include <array>
#include <cstdint>

#include "player/common/helpers.h"
#include "player/display/ddpalette.h"
#include "player/display/directdraw.h"
#include "player/display/graphiccontrol.h"
#include "player/game/gamewindows.h"
#include "player/game/menu/equiptask.h"
#include "player/game/menu/fieldmagictask.h"
#include "player/game/menu/itemtask.h"
#include "player/game/menu/messagetask.h"
#include "player/game/menu/saveloadtask.h"
#include "player/game/menu/windowcontrol.h"
#include "player/game/records/eventflags.h"
#include "player/game/records/party.h"
#include "player/game/rpg.h"
#include "player/input/inputcontrol.h"
#include "player/music/music.h"
#include "player/platform/sjis.h"

namespace vn {

namespace {

constexpr int kMonitorEntriesPerLine = 5;

enum SystemEntry { kSave, kLoad, kQuit, kMonitor };

// Tests the held state, not a fresh press, so the key may already be down when the system entry is
// chosen. Without an input object it counts as released.
bool ControlHeld() { return InputControl && (InputControl->Current[kButtons] & kButtonControl) != 0; }

template <typename Task>
void Open(TVnTaskStack& stack) {
  stack.Push<Task>();
}

// The system window lists its fourth entry, the progress monitor, while
// コントロール is held.
void OpenSystem(TVnTaskStack& stack) {
  // The key is sampled here, before the task is pushed, so the list is settled by the time the
  // task first runs.
  Windows().SystemWindow.SetMonitorEntry(ControlHeld());
  stack.Push<TVnSystemTask>();
}

// The command menu from top to bottom (see CommandMenuEntries).
constexpr TVnCommandEntry kCommandEntries[] = {
    {"アイテム", Open<TVnCommandItemTask>},
    {"魔法", Open<TVnCommandMagicUserTask>},
    {"装備", Open<TVnEquipMenuTask>},
    {"ステータス", Open<TVnCommandPlayerSelectTask>},
    {"並び替え", Open<TVnCommandFormationTask>},
    {"システム", OpenSystem},
};

}  // namespace

std::span<const TVnCommandEntry> CommandMenuEntries() { return kCommandEntries; }

// Converted to Shift-JIS on the first call and kept for the life of the program, so callers may
// hold on to the reference.
const std::string& NothingHappenedText() {
  static const std::string text = Sjis("しかし、何も起きなかった！");
  return text;
}

void RestoreCommandScreen() {
  // Has to come first: it would also hide the three windows shown below.
  Windows().CommandMenuWindow.Owner().HideAll();
  Windows().CommandMenuWindow.SetVisible(true);
  Windows().CommandConditionWindow.ShowOrder = false;
  Windows().CommandConditionWindow.CursorVisible = false;
  Windows().CommandConditionWindow.SetVisible(true);
  Windows().GoldWindow.SetVisible(true);
}

std::string BuildSwitchMonitorText() {
  static const std::string heading = Sjis("★オンになっているゲーム進行スイッチ‥‥");
  static const std::string number = Sjis("番] ");
  std::string text = heading;
  int listed = 0;
  for (int flag = 0; flag < kEventFlagCount; ++flag) {
    if (!IsEventFlagSet(flag)) continue;
    // Breaks before entries 0, 5, 10 and so on, which also parts the heading from the first entry.
    // With seven flags set, five go on the first line and two on the second; with none set the
    // heading stands alone.
    if (listed % kMonitorEntriesPerLine == 0) text += '#';
    ++listed;
    text += "[" + FormatNumber(flag, 3) + number;
  }
  return text;
}

void PushMenuMessage(TVnTaskStack& stack, const std::string& sjisText) {
  Windows().MessageWindow.BringToFront();
  stack.Push<TVnMessageTask>(sjisText, true, true, true);
}

// The screen is rebuilt before the first Run, and the cursor starts at the top whatever row an
// earlier menu left it on.
TVnCommandMenuTask::TVnCommandMenuTask(TVnTaskStack& stack) : TVnSelectTask(stack, Windows().CommandMenuWindow) {
  Game->SetDisplayMode(kDisplayCommandMenu);
  RestoreCommandScreen();
  Windows().CommandMenuWindow.Cursor = 0;
}

TVnCommandMenuTask::~TVnCommandMenuTask() {
  // The destructor may run while the game shuts down, after the windows are gone, hence the
  // WindowsExist test.
  if (!Decided && WindowsExist()) Windows().CommandMenuWindow.Owner().HideAll();
}

bool TVnCommandMenuTask::Run(int& ticks, bool& yield) {
  const bool goOn = TVnSelectTask::Run(ticks, yield);
  if (Cancelled) {
    // Done in this Run and again in the next one, which ends the menu.
    Windows().CommandMenuWindow.Owner().HideAll();
    Game->SetDisplayMode(kDisplayMap);
    return goOn;
  }
  if (!goOn || !Decided) return goOn;
  // Cleared before the branch opens, so the menu takes a new choice once the branch has ended, and
  // the destructor still hides the windows.
  Decided = false;
  const std::size_t row = static_cast<std::size_t>(Windows().CommandMenuWindow.Cursor);
  // A negative cursor turns into a huge unsigned row, so this one comparison refuses both ends of
  // the range.
  if (row < std::size(kCommandEntries)) kCommandEntries[row].Open(Stack());
  return true;
}

TVnSystemTask::TVnSystemTask(TVnTaskStack& stack) : TVnSelectTask(stack, Windows().SystemWindow) {}

TVnSystemTask::~TVnSystemTask() {
  // After the progress monitor Decided is still set, but by then RestoreCommandScreen has hidden
  // this window.
  if (!Decided && WindowsExist()) Windows().SystemWindow.SetVisible(false);
}

bool TVnSystemTask::Run(int& ticks, bool& yield) {
  if (Decided) {  // back from the progress monitor
    RestoreCommandScreen();
    return false;
  }
  if (!TVnSelectTask::Run(ticks, yield)) return false;
  if (Cancelled) {
    RestoreCommandScreen();
    return true;
  }
  if (!Decided) return true;
  switch (Windows().SystemWindow.Cursor) {
    case kSave:
      // Must be cleared for this branch: the test at the top of Run would otherwise take the
      // return from saving for the return from the monitor and close the menu.
      Decided = false;
      Stack().Push<TVnSaveTask>();
      break;
    case kLoad:
      Decided = false;
      Stack().Push<TVnLoadTask>();
      break;
    case kQuit: {
      Windows().SystemWindow.SetVisible(false);
      Decided = false;
      if (SoundControl) SoundControl->StopBgm();
      TVnDirectDraw& display = GraphicControl->Display();
      display.Palette()->FadeOut();
      display.BackBuffer()->FillRect({0, 0, 640, 400}, 0);
      display.Flip();
      // The flip brings the other buffer to the back, so it is filled too and neither one keeps
      // the old picture.
      display.BackBuffer()->FillRect({0, 0, 640, 400}, 0);
      Game->SetDisplayMode(kDisplayQuitting);
      Game->Host().App.Terminate();
      yield = true;
      break;
    }
    case kMonitor:
      // Decided stays: once the text has been read the menu is restored.
      Stack().Push<TVnMessageTask>(BuildSwitchMonitorText(), true, true, true);
      break;
    default:
      // An unknown row is dropped. With Decided left set, the next Run would close the menu.
      Decided = false;
      break;
  }
  return true;
}

TVnCommandPlayerSelectTask::TVnCommandPlayerSelectTask(TVnTaskStack& stack)
    : TVnSelectTask(stack, Windows().CommandConditionWindow) {
  Windows().CommandConditionWindow.BringToFront();
  Windows().CommandConditionWindow.BeginChoice(false);
}

// Decided stays set when the row holds a member. On an empty row it is cleared, so the choice goes
// on.
bool TVnCommandPlayerSelectTask::Run(int& ticks, bool& yield) {
  if (!TVnSelectTask::Run(ticks, yield)) return false;
  if (Cancelled) {
    RestoreCommandScreen();
  } else if (Decided) {
    const int row = Windows().CommandConditionWindow.Cursor;
    if (row < Party.MemberCount()) {
      // The status stays up over the menu until the screen is restored.
      Windows().StatusWindow.MemberIndex = row;
      Windows().StatusWindow.BringToFront();
      Windows().GoldWindow.BringToFront();
    } else {
      Decided = false;
    }
  }
  return true;
}

TVnCommandFormationTask::TVnCommandFormationTask(TVnTaskStack& stack)
    : TVnSelectTask(stack, Windows().CommandConditionWindow) {
  Windows().CommandConditionWindow.BringToFront();
  Windows().CommandConditionWindow.BeginChoice(true);
  Windows().CommandConditionWindow.ClearOrder();
  Windows().HintWindow.BringToFront();
}

bool TVnCommandFormationTask::Run(int& ticks, bool& yield) {
  // Asks for the next position: prompt 5 before the first pick, 6 after one, and so on.
  Windows().HintWindow.SetHint(static_cast<std::int8_t>(5 + Picks));
  if (!TVnSelectTask::Run(ticks, yield)) return false;
  // A reference into the window, so each number written here is the one the window holds. Zero
  // means not yet numbered.
  auto& order = Windows().CommandConditionWindow.Order;
  const int members = Party.MemberCount();
  if (Decided) {
    Decided = false;
    const int row = Windows().CommandConditionWindow.Cursor;
    // Empty rows and rows already numbered are ignored, so each number from 1 to the member count
    // is given once.
    if (row < 0 || row >= members || order[static_cast<std::size_t>(row)] != 0) return true;
    order[static_cast<std::size_t>(row)] = ++Picks;
    if (Picks < members) return true;
    std::array<std::uint8_t, kPartySize> newOrder;
    // Places behind the last member stay marked as empty.
    newOrder.fill(kNoMember);
    for (int i = 0; i < members; ++i) {
      // Order holds each row's new place, counted from 1. Picking rows 2, 0, 1 of three gives
      // Order {2, 3, 1}, and the new party is old members 2, 0, 1. The list is completed before
      // SetMembers, because it is read from the old one.
      newOrder[static_cast<std::size_t>(order[static_cast<std::size_t>(i)] - 1)] =
          static_cast<std::uint8_t>(Party.Members[static_cast<std::size_t>(i)]);
    }
    Party.SetMembers(newOrder);
    // Aboard a vehicle the vehicle stays the leader's picture.
    Party.SetTravelMode(Party.TravelMode);
    RestoreCommandScreen();
    return false;
  }
  if (Cancelled) {
    // Cancel takes back one pick at a time. After two picks the row numbered 2 returns to 0 and
    // Picks drops to 1; clearing Cancelled keeps the task going. With no pick left, cancel leaves
    // the branch.
    if (Picks > 0) {
      for (auto& entry : order) {
        if (entry == Picks) entry = 0;
      }
      --Picks;
      Cancelled = false;
    } else {
      RestoreCommandScreen();
    }
  }
  return true;
}

}  // namespace vn
