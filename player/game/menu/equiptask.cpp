#include "player/game/menu/equiptask.h"

#include "player/game/menu/commandtask.h"
#include "player/game/menu/gamewindows.h"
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

bool IsEquipment(int kind) { return kind >= kKindWeapon && kind <= kKindRing; }

bool ControlPressed() { return InputControl && (InputControl->Newly[kButtons] & kButtonControl) != 0; }

void ShowInventoryFull(TVnTaskStack& stack) { PushMenuMessage(stack, Sjis("持物がいっぱいです。")); }

// Sets the member list up for the equipment screen: the attribute panel
// follows the cursor from row 0.
void ShowMemberChoice() {
  EquipStatusMember = 0;
  TVnEquipStatusWindow::TakeSnapshot();
  EquipStatusWindow->BringToFront();
  EquipPlayerWindow->Cursor = 0;
  EquipPlayerWindow->BringToFront();
}

void FollowCursorWithPanel() {
  if (EquipPlayerWindow->Cursor == EquipStatusMember) return;
  EquipStatusMember = EquipPlayerWindow->Cursor;
  TVnEquipStatusWindow::TakeSnapshot();
}

}  // namespace

bool EquipFromInventory(TVnPlayer& member, int item) {
  const int kind = GetItem(item).Kind;
  if (!IsEquipment(kind)) return false;
  const int old = member.GetEquipment(kind);
  // Tried on a copy first: the piece taken off must find room.
  TVnBelonging after = Belongings;
  if (!after.RemoveItem(item) || !after.AddItem(old)) return false;
  Belongings = after;
  member.SetEquipment(kind, item);
  return true;
}

bool TakeOffIntoInventory(TVnPlayer& member, int kind) {
  const int old = member.GetEquipment(kind);
  if (!Belongings.AddItem(old)) return false;
  member.SetEquipment(kind, kNoItem);
  return true;
}

TVnEquipMenuTask::TVnEquipMenuTask(TVnTaskStack& stack) : TVnSelectTask(stack, *EquipMenuWindow) {}

TVnEquipMenuTask::~TVnEquipMenuTask() {
  if (!Decided && EquipMenuWindow) EquipMenuWindow->SetVisible(false);
}

bool TVnEquipMenuTask::Run(int& ticks, bool& yield) {
  if (Cancelled) return false;  // the screen is restored already
  HintWindow->SetVisible(false);
  EquipMenuWindow->BringToFront();
  if (!TVnSelectTask::Run(ticks, yield)) return false;
  if (Cancelled) {
    RestoreCommandScreen();
  } else if (Decided) {
    Decided = false;
    if (EquipMenuWindow->Cursor == kPutOn) {
      Stack().Push<TVnEquipSelectTask>();
    } else if (EquipMenuWindow->Cursor == kTakeOff) {
      EquipPlayerWindow->EquipItem = TVnEquipPlayerWindow::kNoEquipItem;
      Stack().Push<TVnRemovePlayerTask>();
    }
  }
  return true;
}

TVnEquipSelectTask::TVnEquipSelectTask(TVnTaskStack& stack) : TVnPageTask(stack, *ItemWindow, true) {
  SetUpItemList();
  ItemWindow->SetVisible(true);
  HintWindow->BringToFront();
  HintWindow->SetHint(kPromptPiece);
}

TVnEquipSelectTask::~TVnEquipSelectTask() { HintLine.ClearHint(); }

bool TVnEquipSelectTask::Run(int& ticks, bool& yield) {
  if (Cancelled) return false;
  ItemWindow->BringToFront();
  HintWindow->BringToFront();
  HintWindow->SetHint(kPromptPiece);
  if (!TVnPageTask::Run(ticks, yield)) return false;
  HintLine.SetItemHint(Belongings.ItemIds[static_cast<std::size_t>(ItemWindow->CurrentIndex())]);
  if (Decided) {
    Decided = false;
    ItemWindow->ConfirmSelection();
    const int item = Belongings.ItemIds[static_cast<std::size_t>(ItemWindow->SelectedIndex)];
    if (item != kNoItem && IsEquipment(GetItem(item).Kind)) {
      EquipPlayerWindow->EquipItem = item;
      Stack().Push<TVnEquipPlayerTask>();
    }
  } else if (Cancelled) {
    EquipMenuWindow->Cursor = kPutOn;
  } else if (ControlPressed()) {
    if (SoundControl) SoundControl->PlayDecideSe();
    Belongings.SortBelongings();
    ItemWindow->Rebuild();
  }
  return true;
}

TVnEquipPlayerTask::TVnEquipPlayerTask(TVnTaskStack& stack) : TVnSelectTask(stack, *EquipPlayerWindow) {
  ShowMemberChoice();
}

bool TVnEquipPlayerTask::Run(int& ticks, bool& yield) {
  if (!TVnSelectTask::Run(ticks, yield)) return false;
  FollowCursorWithPanel();
  if (!Decided) return true;
  const int row = EquipPlayerWindow->Cursor;
  const int item = EquipPlayerWindow->EquipItem;
  TVnPlayer* member = PartyMember(row);
  if (!member || !GetItem(item).Equippable[static_cast<std::size_t>(Party.Members[static_cast<std::size_t>(row)])]) {
    Decided = false;
    return true;
  }
  if (!EquipFromInventory(*member, item)) {
    ShowInventoryFull(Stack());
    return false;
  }
  TVnEquipStatusWindow::TakeSnapshot();
  ItemWindow->Rebuild();
  return false;
}

TVnRemovePlayerTask::TVnRemovePlayerTask(TVnTaskStack& stack) : TVnSelectTask(stack, *EquipPlayerWindow) {
  ShowMemberChoice();
}

bool TVnRemovePlayerTask::Run(int& ticks, bool& yield) {
  if (!TVnSelectTask::Run(ticks, yield)) return false;
  FollowCursorWithPanel();
  if (Cancelled) {
    EquipMenuWindow->Cursor = kPutOn;
  } else if (Decided) {
    Decided = false;
    if (PartyMember(EquipPlayerWindow->Cursor)) {
      RemoveWindow->MemberIndex = EquipPlayerWindow->Cursor;
      Stack().Push<TVnRemoveTask>();
    }
  }
  return true;
}

TVnRemoveTask::TVnRemoveTask(TVnTaskStack& stack) : TVnSelectTask(stack, *RemoveWindow) {
  RemoveWindow->Cursor = 0;
  RemoveWindow->BringToFront();
}

TVnRemoveTask::~TVnRemoveTask() {
  HintLine.ClearHint();
  if (RemoveWindow) RemoveWindow->SetVisible(false);
}

bool TVnRemoveTask::Run(int& ticks, bool& yield) {
  if (!TVnSelectTask::Run(ticks, yield)) return false;
  TVnPlayer* member = PartyMember(RemoveWindow->MemberIndex);
  const int kind = RemoveWindow->Cursor + 1;
  if (member) HintLine.SetItemHint(member->GetEquipment(kind));
  if (Cancelled) {
    EquipPlayerWindow->Cursor = 0;
    TVnEquipStatusWindow::TakeSnapshot();
  } else if (Decided) {
    Decided = false;
    if (member && !TakeOffIntoInventory(*member, kind)) ShowInventoryFull(Stack());
  }
  return true;
}

}  // namespace vn
