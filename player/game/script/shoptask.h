// The shop: a menu of "品物を買う" and "持物を売る", the list of up to four
// goods to buy (シフト held with 決定 buys once a frame), and the plain-text
// answers in the message window. Selling is in selltask.h.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "player/game/menu/selecttask.h"

namespace vn {

// Four item numbers; 128 is no item.
using TVnShopGoods = std::array<std::uint8_t, 4>;

class TVnShopMenuTask : public TVnSelectTask {
 public:
  // Shows the menu, the gold and an empty message window.
  TVnShopMenuTask(TVnTaskStack& stack, const TVnShopGoods& goods);
  // Opens the buying or the selling list above itself and waits below it;
  // キャンセル ends the shop. A shop with no goods opens no buying list.
  bool Run(int& ticks, bool& yield) override;
  // Hides every window of the shop.
  ~TVnShopMenuTask() override;

  TVnShopGoods Goods;
};

class TVnShopBuyTask : public TVnSelectTask {
 public:
  // Lists the goods that are not 128 with their prices; the window's height
  // follows the number of lines.
  TVnShopBuyTask(TVnTaskStack& stack, const TVnShopGoods& goods);
  // Buys the good under the cursor on 決定 (or while シフト and 決定 are
  // held, キャンセル or not); キャンセル goes back to the menu once they are
  // let go.
  bool Run(int& ticks, bool& yield) override;
  // Clears the hint line; the menu comes to the front with its cursor on
  // "品物を買う".
  ~TVnShopBuyTask() override;

  TVnShopGoods Goods;

 private:
  // The item of the line under the cursor: the n-th listed good.
  int ItemAtCursor() const;
  void Buy(int item);

  std::vector<std::uint8_t> listed_;
};

// Whether a shop has anything to list.
bool HasGoods(const TVnShopGoods& goods);

// The menu of the shop at the front with its cursor on "品物を買う".
void ReturnToShopMenu();

}  // namespace vn
