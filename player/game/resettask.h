// Back to the title after the party was wiped out: it runs once the message
// above it has ended, clears the message window, then resets the game.
#pragma once

#include "player/game/task.h"

namespace vn {

class TVnResetTask : public TVnTask {
 public:
  explicit TVnResetTask(TVnTaskStack& stack) : TVnTask(stack) {}
  bool Run(int& ticks, bool& yield) override;

  bool Started = false;
};

}  // namespace vn
