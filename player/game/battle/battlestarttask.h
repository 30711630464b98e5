// The opening of a battle: the banner "敵と遭遇した！" rises from below, the
// battle tune starts, and the battle's windows and enemies appear.
#pragma once

#include "player/game/task.h"

namespace vn {

class TVnBattleStartTask : public TVnTask {
 public:
  using TVnTask::TVnTask;

  // The whole opening in one call (it draws and flips by itself).
  bool Run(int& ticks, bool& yield) override;
};

}  // namespace vn
