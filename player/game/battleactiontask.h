// The second half of a battle round: every fighter that may act takes its
// turn in the rolled order, after the command menus have chosen the members'
// actions.
#pragma once

#include "player/game/task.h"

namespace vn {

class TVnBattleActionTask : public TVnTask {
 public:
  explicit TVnBattleActionTask(TVnTaskStack& stack);

  bool Run(int& ticks, bool& yield) override;
};

}  // namespace vn
