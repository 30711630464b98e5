// Selling in a shop: the inventory as a paged list, and the yes/no on the
// offered half price. The sale happens when the question's task ends.
#pragma once

#include <cstdint>

#include "player/game/menu/selecttask.h"

namespace vn {

class TVnShopSellTask : public TVnPageTask {
 public:
  // The inventory as ten columns of five slots, two columns shown.
  explicit TVnShopSellTask(TVnTaskStack& stack);
  // Offers the chosen item for half its price, or refuses an item of price
  // 0; キャンセル goes back to the menu.
  bool Run(int& ticks, bool& yield) override;
  // Clears the hint line; the menu comes to the front with its cursor on
  // "品物を買う".
  ~TVnShopSellTask() override;
};

class TVnSellYesNoTask : public TVnSelectTask {
 public:
  TVnSellYesNoTask(TVnTaskStack& stack, int item);
  // Hides the question. A decided "はい" sells one of the item; anything
  // else (いいえ, キャンセル, or the question ended by ストップ, a load or a
  // reset) only clears the offer.
  ~TVnSellYesNoTask() override;

  int Item;
};

// What the shop pays for one of an item: half its price, rounded down.
int SellingPrice(int item);

}  // namespace vn
