// The battle's item and magic lists: the inventory or the member's learnt
// magic in two columns below the enemies, and, for an entry aimed at one
// ally or one enemy, the choice of that target.
#pragma once

#include "player/game/menu/selecttask.h"

namespace vn {

class TVnBattleItemTask : public TVnPageTask {
 public:
  explicit TVnBattleItemTask(TVnTaskStack& stack);
  ~TVnBattleItemTask() override;
  // コントロール sorts the inventory, as in the field.
  bool Run(int& ticks, bool& yield) override;
};

class TVnBattleMagicTask : public TVnPageTask {
 public:
  TVnBattleMagicTask(TVnTaskStack& stack, int memberIndex);
  ~TVnBattleMagicTask() override;
  // The MP is not tested here but when the magic is cast.
  bool Run(int& ticks, bool& yield) override;
};

}  // namespace vn
