// The second half of a battle round: every fighter that may act takes its
// turn in the rolled order, after the command menus have chosen the members'
// actions.
#pragma once

#include "player/game/battle/battleorder.h"
#include "player/game/task.h"

namespace vn {

class TVnBattleActionTask : public TVnTask {
 public:
  // Pushes the task and fixes the round's order: built, rolled and sorted.
  explicit TVnBattleActionTask(TVnTaskStack& stack);
  ~TVnBattleActionTask() override;

  // One turn: the next fighter's action task is pushed, or the round ends
  // when the order is used up, the enemies are down, the party is wiped out
  // or has escaped.
  bool Run(int& ticks, bool& yield) override;

  TVnBattleOrderList Order;
};

}  // namespace vn
