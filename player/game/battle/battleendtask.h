// The victory: the texts of the rewards, the gold, and the experience for
// every member still standing, with a text for each member who rose a level.
#pragma once

#include "player/game/task.h"

namespace vn {

class TVnBattleEndTask : public TVnTask {
 public:
  // Pushes the task, then the victory text above it, and adds the gold.
  explicit TVnBattleEndTask(TVnTaskStack& stack);

  // One member a Run, in party order; false after the last.
  bool Run(int& ticks, bool& yield) override;

  int GroupExp = 0;    // every living member receives all of it
  int NextMember = 0;  // party index
};

}  // namespace vn
