/*
 * Moves equipment between the shared inventory and the party members. The menu task leads either
 * to a choice of piece and then of member, or to a choice of member and then of slot. The chosen
 * piece travels in EquipPlayerWindow.EquipItem and the chosen member in RemoveWindow.MemberIndex,
 * so each must be set before the next task is pushed. The two transfer functions check for room
 * before they change the member, and the tasks report a refusal as a message. EquipStatusMember
 * names the row whose attributes the panel shows.
 */
#include "player/game/menu/equiptask.h"

#include "player/game/gamewindows.h"
#include "player/game/menu/commandtask.h"
#include "player/game/menu/hintline.h"
#include "player/game/menu/itemtask.h"
#include "player/game/records/item.h"
#include "player/game/records/party.h"
#include "player/game/records/player.h"
#include "player/input/inputcontrol.h"
#include "player/music/music.h"
#include "player/platform/sjis.h"

namespace vn {

namespace {

enum EquipMenuEntry { kPutOn, kTakeOff };
constexpr int kPromptPiece = 4;

// Relies on the equipment kinds being numbered without a gap from weapon to ring.
bool IsEquipment(int kind) { return kind >= kKindWeapon && kind <= kKindRing; }

// Looks at newly pressed buttons, so holding the key down does not sort the list again on each
// Run.
bool ControlPressed() { return InputControl && (InputControl->Newly[kButtons] & kButtonControl) != 0; }

void ShowInventoryFull(TVnTaskStack& stack) { PushMenuMessage(stack, Sjis("持物がいっぱいです。")); }

// Sets the member list up for the equipment screen: the attribute panel
// follows the cursor from row 0.
void ShowMemberChoice() {
  EquipStatusMember = 0;
  TVnEquipStatusWindow::TakeSnapshot();
  Windows().EquipStatusWindow.BringToFront();
  Windows().EquipPlayerWindow.Cursor = 0;
  Windows().EquipPlayerWindow.BringToFront();
}

void FollowCursorWithPanel() {
  // The snapshot is kept while the cursor rests on a row and taken anew when it reaches another
  // one.
  if (Windows().EquipPlayerWindow.Cursor == EquipStatusMember) return;
  EquipStatusMember = Windows().EquipPlayerWindow.Cursor;
  TVnEquipStatusWindow::TakeSnapshot();
}

}  // namespace

bool EquipFromInventory(TVnPlayer& member, int item) {
  const int kind = GetItem(item).Kind;
  if (!IsEquipment(kind)) return false;
  const int old = member.GetEquipment(kind);
  // Tried on a copy first: the piece taken off must find room.
  TVnBelonging after = Belongings;
  // The new piece leaves before the old one enters, so the place it frees can take the old piece
  // and a swap works even with a full inventory. If either step fails, just the copy has changed.
  if (!after.RemoveItem(item) || !after.AddItem(old)) return false;
  Belongings = after;
  member.SetEquipment(kind, item);
  return true;
}

bool TakeOffIntoInventory(TVnPlayer& member, int kind) {
  const int old = member.GetEquipment(kind);
  // Room is found before the slot is emptied, so a refused piece stays on the member.
  if (!Belongings.AddItem(old)) return false;
  member.SetEquipment(kind, kNoItem);
  return true;
}

TVnEquipMenuTask::TVnEquipMenuTask(TVnTaskStack& stack) : TVnSelectTask(stack, Windows().EquipMenuWindow) {}

TVnEquipMenuTask::~TVnEquipMenuTask() {
  // Decided is cleared after each choice in Run, so leaving by cancel hides the window here.
  if (!Decided && WindowsExist()) Windows().EquipMenuWindow.SetVisible(false);
}

bool TVnEquipMenuTask::Run(int& ticks, bool& yield) {
  if (Cancelled) return false;  // the screen is restored already
  // Repeated on each Run, because the branches put the hint and their own windows in front of this
  // menu.
  Windows().HintWindow.SetVisible(false);
  Windows().EquipMenuWindow.BringToFront();
  if (!TVnSelectTask::Run(ticks, yield)) return false;
  if (Cancelled) {
    RestoreCommandScreen();
  } else if (Decided) {
    Decided = false;
    if (Windows().EquipMenuWindow.Cursor == kPutOn) {
      Stack().Push<TVnEquipSelectTask>();
    } else if (Windows().EquipMenuWindow.Cursor == kTakeOff) {
      // Taking off has no candidate piece. This drops the one an earlier putting-on may have left
      // in the window.
      Windows().EquipPlayerWindow.EquipItem = TVnEquipPlayerWindow::kNoEquipItem;
      Stack().Push<TVnRemovePlayerTask>();
    }
  }
  return true;
}

TVnEquipSelectTask::TVnEquipSelectTask(TVnTaskStack& stack) : TVnPageTask(stack, Windows().ItemWindow, true) {
  SetUpItemList();
  Windows().ItemWindow.SetVisible(true);
  Windows().HintWindow.BringToFront();
  Windows().HintWindow.SetHint(kPromptPiece);
}

TVnEquipSelectTask::~TVnEquipSelectTask() { HintLine.ClearHint(); }

// The windows are raised again on each Run, as the member choice may have covered them.
bool TVnEquipSelectTask::Run(int& ticks, bool& yield) {
  if (Cancelled) return false;
  Windows().ItemWindow.BringToFront();
  Windows().HintWindow.BringToFront();
  Windows().HintWindow.SetHint(kPromptPiece);
  if (!TVnPageTask::Run(ticks, yield)) return false;
  HintLine.SetItemHint(Belongings.ItemIds[static_cast<std::size_t>(Windows().ItemWindow.CurrentIndex())]);
  if (Decided) {
    Decided = false;
    // Comes before SelectedIndex is read below, which then stands for the entry just confirmed.
    Windows().ItemWindow.ConfirmSelection();
    const int item = Belongings.ItemIds[static_cast<std::size_t>(Windows().ItemWindow.SelectedIndex)];
    // Empty entries and things that cannot be worn are passed over. Decided is already cleared, so
    // the list stays open.
    if (item != kNoItem && IsEquipment(GetItem(item).Kind)) {
      Windows().EquipPlayerWindow.EquipItem = item;
      Stack().Push<TVnEquipPlayerTask>();
    }
  } else if (Cancelled) {
    Windows().EquipMenuWindow.Cursor = kPutOn;
  } else if (ControlPressed()) {
    if (SoundControl) SoundControl->PlayDecideSe();
    // Sorting moves the ids to other places, so the window has to be rebuilt from the new order.
    Belongings.SortBelongings();
    Windows().ItemWindow.Rebuild();
  }
  return true;
}

TVnEquipPlayerTask::TVnEquipPlayerTask(TVnTaskStack& stack) : TVnSelectTask(stack, Windows().EquipPlayerWindow) {
  ShowMemberChoice();
}

bool TVnEquipPlayerTask::Run(int& ticks, bool& yield) {
  if (!TVnSelectTask::Run(ticks, yield)) return false;
  // Runs before the decision is handled, so the panel already shows the member being decided on.
  FollowCursorWithPanel();
  if (!Decided) return true;
  const int row = Windows().EquipPlayerWindow.Cursor;
  const int item = Windows().EquipPlayerWindow.EquipItem;
  TVnPlayer* member = PartyMember(row);
  // Equippable is indexed by the member's number, not by the row: if row 1 holds member 3, entry 3
  // counts. The null test comes first and keeps the number of an empty row from being used as an
  // index.
  if (!member || !GetItem(item).Equippable[static_cast<std::size_t>(Party.Members[static_cast<std::size_t>(row)])]) {
    Decided = false;
    return true;
  }
  if (!EquipFromInventory(*member, item)) {
    ShowInventoryFull(Stack());
    // The task ends on a refusal too; the player returns to the item list after the message.
    return false;
  }
  // Both views are refreshed after the exchange, as the member's equipment and the inventory have
  // changed.
  TVnEquipStatusWindow::TakeSnapshot();
  Windows().ItemWindow.Rebuild();
  return false;
}

TVnRemovePlayerTask::TVnRemovePlayerTask(TVnTaskStack& stack) : TVnSelectTask(stack, Windows().EquipPlayerWindow) {
  ShowMemberChoice();
}

bool TVnRemovePlayerTask::Run(int& ticks, bool& yield) {
  if (!TVnSelectTask::Run(ticks, yield)) return false;
  FollowCursorWithPanel();
  if (Cancelled) {
    Windows().EquipMenuWindow.Cursor = kPutOn;
  } else if (Decided) {
    Decided = false;
    // Decided is cleared above, so an empty row does nothing, and after the slot list closes
    // another member can be chosen.
    if (PartyMember(Windows().EquipPlayerWindow.Cursor)) {
      Windows().RemoveWindow.MemberIndex = Windows().EquipPlayerWindow.Cursor;
      Stack().Push<TVnRemoveTask>();
    }
  }
  return true;
}

TVnRemoveTask::TVnRemoveTask(TVnTaskStack& stack) : TVnSelectTask(stack, Windows().RemoveWindow) {
  Windows().RemoveWindow.Cursor = 0;
  Windows().RemoveWindow.BringToFront();
}

TVnRemoveTask::~TVnRemoveTask() {
  HintLine.ClearHint();
  // Unlike the menu's destructor this hides the window whatever Decided says, since this list
  // belongs to one visit.
  if (WindowsExist()) Windows().RemoveWindow.SetVisible(false);
}

bool TVnRemoveTask::Run(int& ticks, bool& yield) {
  if (!TVnSelectTask::Run(ticks, yield)) return false;
  TVnPlayer* member = PartyMember(Windows().RemoveWindow.MemberIndex);
  // Rows count from 0 and slots from 1: row 0 is slot 1, row 4 is slot 5.
  const int kind = Windows().RemoveWindow.Cursor + 1;
  // Read again on each Run, so the hint follows both the cursor and a piece just taken off.
  if (member) HintLine.SetItemHint(member->GetEquipment(kind));
  if (Cancelled) {
    // Puts the member choice back on row 0. If the panel showed another row, FollowCursorWithPanel
    // notices the difference on that task's next Run.
    Windows().EquipPlayerWindow.Cursor = 0;
    TVnEquipStatusWindow::TakeSnapshot();
  } else if (Decided) {
    // The list stays open, so several pieces can be taken off in one visit.
    Decided = false;
    if (member && !TakeOffIntoInventory(*member, kind)) ShowInventoryFull(Stack());
  }
  return true;
}

}  // namespace vn
