#include "player/game/menu/commandtask.h"

#include <array>
#include <cstdint>

#include "player/common/helpers.h"
#include "player/display/ddpalette.h"
#include "player/display/directdraw.h"
#include "player/display/graphiccontrol.h"
#include "player/game/menu/equiptask.h"
#include "player/game/menu/fieldmagictask.h"
#include "player/game/menu/gamewindows.h"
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

enum CommandEntry { kItems, kMagic, kEquipment, kStatus, kFormation, kSystem };
enum SystemEntry { kSave, kLoad, kQuit, kMonitor };

bool ControlHeld() { return InputControl && (InputControl->Current[kButtons] & kButtonControl) != 0; }

}  // namespace

const std::string& NothingHappenedText() {
  static const std::string text = Sjis("しかし、何も起きなかった！");
  return text;
}

void RestoreCommandScreen() {
  CommandMenuWindow->Owner().HideAll();
  CommandMenuWindow->SetVisible(true);
  CommandConditionWindow->ShowOrder = false;
  CommandConditionWindow->CursorVisible = false;
  CommandConditionWindow->SetVisible(true);
  GoldWindow->SetVisible(true);
}

std::string BuildSwitchMonitorText() {
  static const std::string heading = Sjis("★オンになっているゲーム進行スイッチ‥‥");
  static const std::string number = Sjis("番] ");
  std::string text = heading;
  int listed = 0;
  for (int flag = 0; flag < kEventFlagCount; ++flag) {
    if (!IsEventFlagSet(flag)) continue;
    if (listed % kMonitorEntriesPerLine == 0) text += '#';
    ++listed;
    text += "[" + FormatNumber(flag, 3) + number;
  }
  return text;
}

void PushMenuMessage(TVnTaskStack& stack, const std::string& sjisText) {
  MessageWindow->BringToFront();
  stack.Push<TVnMessageTask>(sjisText, true, true, true);
}

TVnCommandMenuTask::TVnCommandMenuTask(TVnTaskStack& stack) : TVnSelectTask(stack, *CommandMenuWindow) {
  Game->SetDisplayMode(kDisplayCommandMenu);
  RestoreCommandScreen();
  CommandMenuWindow->Cursor = 0;
}

TVnCommandMenuTask::~TVnCommandMenuTask() {
  if (!Decided && CommandMenuWindow) CommandMenuWindow->Owner().HideAll();
}

bool TVnCommandMenuTask::Run(int& ticks, bool& yield) {
  const bool goOn = TVnSelectTask::Run(ticks, yield);
  if (Cancelled) {
    // Done in this Run and again in the next one, which ends the menu.
    CommandMenuWindow->Owner().HideAll();
    Game->SetDisplayMode(kDisplayMap);
    return goOn;
  }
  if (!goOn || !Decided) return goOn;
  Decided = false;
  switch (CommandMenuWindow->Cursor) {
    case kItems:
      Stack().Push<TVnCommandItemTask>();
      break;
    case kMagic:
      Stack().Push<TVnCommandMagicUserTask>();
      break;
    case kEquipment:
      Stack().Push<TVnEquipMenuTask>();
      break;
    case kStatus:
      Stack().Push<TVnCommandPlayerSelectTask>();
      break;
    case kFormation:
      Stack().Push<TVnCommandFormationTask>();
      break;
    case kSystem:
      SystemWindow->SetMonitorEntry(ControlHeld());
      Stack().Push<TVnSystemTask>();
      break;
    default:
      break;
  }
  return true;
}

TVnSystemTask::TVnSystemTask(TVnTaskStack& stack) : TVnSelectTask(stack, *SystemWindow) {}

TVnSystemTask::~TVnSystemTask() {
  if (!Decided && SystemWindow) SystemWindow->SetVisible(false);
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
  switch (SystemWindow->Cursor) {
    case kSave:
      Decided = false;
      Stack().Push<TVnSaveTask>();
      break;
    case kLoad:
      Decided = false;
      Stack().Push<TVnLoadTask>();
      break;
    case kQuit: {
      SystemWindow->SetVisible(false);
      Decided = false;
      if (SoundControl) SoundControl->StopBgm();
      TVnDirectDraw& display = GraphicControl->Display();
      display.Palette()->FadeOut();
      display.BackBuffer()->FillRect({0, 0, 640, 400}, 0);
      display.Flip();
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
      Decided = false;
      break;
  }
  return true;
}

TVnCommandPlayerSelectTask::TVnCommandPlayerSelectTask(TVnTaskStack& stack)
    : TVnSelectTask(stack, *CommandConditionWindow) {
  CommandConditionWindow->BringToFront();
  CommandConditionWindow->Cursor = 0;
  CommandConditionWindow->CursorVisible = true;
  CommandConditionWindow->ShowOrder = false;
}

bool TVnCommandPlayerSelectTask::Run(int& ticks, bool& yield) {
  if (!TVnSelectTask::Run(ticks, yield)) return false;
  if (Cancelled) {
    RestoreCommandScreen();
  } else if (Decided) {
    const int row = CommandConditionWindow->Cursor;
    if (row < Party.MemberCount()) {
      // The status stays up over the menu until the screen is restored.
      StatusWindow->MemberIndex = row;
      StatusWindow->BringToFront();
      GoldWindow->BringToFront();
    } else {
      Decided = false;
    }
  }
  return true;
}

TVnCommandFormationTask::TVnCommandFormationTask(TVnTaskStack& stack)
    : TVnSelectTask(stack, *CommandConditionWindow) {
  CommandConditionWindow->BringToFront();
  CommandConditionWindow->Cursor = 0;
  CommandConditionWindow->CursorVisible = true;
  CommandConditionWindow->ShowOrder = true;
  CommandConditionWindow->ClearOrder();
  HintWindow->BringToFront();
}

bool TVnCommandFormationTask::Run(int& ticks, bool& yield) {
  HintWindow->SetHint(static_cast<std::int8_t>(5 + Picks));
  if (!TVnSelectTask::Run(ticks, yield)) return false;
  auto& order = CommandConditionWindow->Order;
  const int members = Party.MemberCount();
  if (Decided) {
    Decided = false;
    const int row = CommandConditionWindow->Cursor;
    if (row < 0 || row >= members || order[static_cast<std::size_t>(row)] != 0) return true;
    order[static_cast<std::size_t>(row)] = ++Picks;
    if (Picks < members) return true;
    std::array<std::uint8_t, kPartySize> newOrder;
    newOrder.fill(kNoMember);
    for (int i = 0; i < members; ++i) {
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
