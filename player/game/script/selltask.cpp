/*
 * Sells belongings in three steps: the paged list finds the item in the chosen slot, a yes/no task
 * is pushed with that item, and the question's destructor makes the sale. The list task stays
 * below on the same stack meanwhile, so it runs on after each answer.
 */
#include "player/game/script/selltask.h"

#include <string>

#include "player/game/gamewindows.h"
#include "player/game/menu/hintline.h"
#include "player/game/menu/messagetask.h"
#include "player/game/records/item.h"
#include "player/game/records/party.h"
#include "player/game/script/shoptask.h"
#include "player/platform/sjis.h"

namespace vn {

namespace {

constexpr int kYesLine = 0;

// The count decides, not the stored number: a slot with count 0 gives kNoItem whatever its ItemIds
// entry holds.
int ItemInSlot(int slot) {
  if (slot < 0 || slot >= kBelongingSlots) return kNoItem;
  const auto i = static_cast<std::size_t>(slot);
  return Belongings.Counts[i] == 0 ? kNoItem : Belongings.ItemIds[i];
}

}  // namespace

// Integer division drops the odd half: a price of 25 pays 12.
int SellingPrice(int item) { return GetItem(item).Price / 2; }

TVnShopSellTask::TVnShopSellTask(TVnTaskStack& stack) : TVnPageTask(stack, Windows().ItemWindow, true) {
  TVnItemWindow& window = Windows().ItemWindow;
  window.Arrange({.left = 12, .top = 21, .right = 68, .bottom = 39, .labelX = 0, .marginX = 4, .marginY = 3,
                  .columnCount = 10, .visibleColumns = 2, .rowsPerColumn = 5});
  window.SetVisible(false);
  window.SetVisible(true);
  window.Rebuild();
}

bool TVnShopSellTask::Run(int& ticks, bool& yield) {
  const bool going = TVnPageTask::Run(ticks, yield);
  HintLine.SetItemHint(ItemInSlot(Windows().ItemWindow.CurrentIndex()));
  if (!Decided) return going;
  Windows().ItemWindow.ConfirmSelection();
  const int item = ItemInSlot(Windows().ItemWindow.SelectedIndex);
  if (item != kNoItem) {
    if (GetItem(item).Price == 0) {
      Windows().MessageWindow.SetText(Sjis("この品物は買い取れません。"));
    } else {
      Windows().MessageWindow.SetText(Sjis("ひとつ" + std::to_string(SellingPrice(item)) + " になります。\nよろしいですか？"));
      Stack().Push<TVnSellYesNoTask>(item);
    }
  }
  // The decision is used up here and the list runs on beneath the question.
  Decided = false;
  return true;
}

TVnShopSellTask::~TVnShopSellTask() {
  HintLine.ClearHint();
  ReturnToShopMenu();
}

TVnSellYesNoTask::TVnSellYesNoTask(TVnTaskStack& stack, int item) : TVnSelectTask(stack, Windows().YesNoWindow), Item(item) {
  Windows().YesNoWindow.Cancelable = true;
}

TVnSellYesNoTask::~TVnSellYesNoTask() {
  Windows().YesNoWindow.SetVisible(false);
  if (!Decided || Windows().YesNoWindow.Cursor != kYesLine) {
    Windows().MessageWindow.Lines.clear();
    return;
  }
  Belongings.RemoveItem(Item);
  Gold = LimitGold(Gold + SellingPrice(Item));
  // Pushing from a destructor works because the base destructor takes this task off the stack only
  // later; the message lands above it and stays.
  Stack().Push<TVnMessageTask>(GetItem(Item).Name + Sjis("を売りました"), false, true, true);
  // Must follow RemoveItem, so that the list is rebuilt from the reduced inventory.
  Windows().ItemWindow.Rebuild();
}

}  // namespace vn
