/*
 * Runs the shop as a menu task that stays on the stack while a buying or selling task works above
 * it. The buying task completes each purchase within its own Run and remains open for the next
 * one. When it ends, its destructor brings the menu back to the front, and the menu's own
 * destructor hides the shop's windows.
 */
#include "player/game/script/shoptask.h"

#include <string>

#include "player/common/helpers.h"
#include "player/game/gamewindows.h"
#include "player/game/menu/hintline.h"
#include "player/game/menu/messagetask.h"
#include "player/game/records/item.h"
#include "player/game/records/party.h"
#include "player/game/script/selltask.h"
#include "player/input/inputcontrol.h"
#include "player/music/music.h"
#include "player/platform/sjis.h"

namespace vn {

namespace {

constexpr int kBuyLine = 0;
constexpr int kPriceWidth = 4;
constexpr int kWindowCellsAroundLines = 6;

// Reads the held state, not fresh presses, so it stays true in every step while both buttons are
// down. Comparing with the whole mask demands both bits; one button alone is not enough.
bool ShiftAndDecideHeld() {
  constexpr std::uint8_t both = kButtonShift | kButtonDecide;
  return InputControl && (InputControl->Current[kButtons] & both) == both;
}

}  // namespace

bool HasGoods(const TVnShopGoods& goods) {
  for (std::uint8_t item : goods) {
    if (item != kNoItem) return true;
  }
  return false;
}

void ReturnToShopMenu() {
  Windows().ShopMenuWindow.BringToFront();
  Windows().ShopMenuWindow.Cursor = kBuyLine;
}

TVnShopMenuTask::TVnShopMenuTask(TVnTaskStack& stack, const TVnShopGoods& goods)
    : TVnSelectTask(stack, Windows().ShopMenuWindow), Goods(goods) {
  Windows().ShopMenuWindow.BringToFront();
  Windows().GoldWindow.SetVisible(true);
  Windows().MessageWindow.SetArea(16, 3, 64, 18);
  Windows().MessageWindow.Lines.clear();
  Windows().MessageWindow.SetVisible(true);
}

bool TVnShopMenuTask::Run(int& ticks, bool& yield) {
  const bool going = TVnSelectTask::Run(ticks, yield);
  if (!Decided) return going;
  // Cleared before the push, so the menu does not take the same decision again when the list above
  // has ended.
  Decided = false;
  if (Windows().ShopMenuWindow.Cursor != kBuyLine) {
    Stack().Push<TVnShopSellTask>();
  } else if (HasGoods(Goods)) {
    Stack().Push<TVnShopBuyTask>(Goods);
  }
  return true;
}

TVnShopMenuTask::~TVnShopMenuTask() {
  Windows().ShopBuyWindow.SetVisible(false);
  Windows().ItemWindow.SetVisible(false);
  Windows().GoldWindow.SetVisible(false);
  Windows().ShopMenuWindow.SetVisible(false);
}

TVnShopBuyTask::TVnShopBuyTask(TVnTaskStack& stack, const TVnShopGoods& goods)
    : TVnSelectTask(stack, Windows().ShopBuyWindow), Goods(goods) {
  TVnShopBuyWindow& window = Windows().ShopBuyWindow;
  window.Cursor = 0;
  window.BringToFront();
  window.Lines.clear();
  for (std::uint8_t item : Goods) {
    if (item == kNoItem) continue;
    listed_.push_back(item);
    const TVnItem& it = GetItem(item);
    window.Lines.push_back(it.Name + "  " + FormatNumber(it.Price, kPriceWidth));
  }
  // Three goods put the bottom edge three line heights plus 6 cells below the top.
  window.Area.Bottom = window.Area.Top + kLineCells * window.LineCount() + kWindowCellsAroundLines;
}

int TVnShopBuyTask::ItemAtCursor() const {
  const int line = Windows().ShopBuyWindow.Cursor;
  if (line < 0 || line >= static_cast<int>(listed_.size())) return kNoItem;
  return listed_[static_cast<std::size_t>(line)];
}

bool TVnShopBuyTask::Run(int& ticks, bool& yield) {
  const bool going = TVnSelectTask::Run(ticks, yield);
  // Held keys buy even in the step that キャンセル ends: the list closes
  // only once they are let go.
  if (!Decided && ShiftAndDecideHeld()) {
    if (SoundControl) SoundControl->PlayDecideSe();
    Decided = true;
  }
  HintLine.SetItemHint(ItemAtCursor());
  if (!Decided) return going;
  Buy(ItemAtCursor());
  Decided = false;
  // Stays open after a purchase or a refusal, whatever the base Run returned.
  return true;
}

void TVnShopBuyTask::Buy(int item) {
  const TVnItem& it = GetItem(item);
  if (item == kNoItem) return;
  if (Gold < it.Price) {
    Windows().MessageWindow.SetText(Sjis("お金が足りません。"));
  } else if (Belongings.AddItem(item)) {
    Gold = LimitGold(Gold - it.Price);
    Stack().Push<TVnMessageTask>(it.Name + Sjis("を購入しました"), false, true, true);
  } else {
    Windows().MessageWindow.SetText(Sjis("持物がいっぱいです。"));
  }
}

TVnShopBuyTask::~TVnShopBuyTask() {
  HintLine.ClearHint();
  ReturnToShopMenu();
}

}  // namespace vn
