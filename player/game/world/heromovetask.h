// A scripted turn-and-step of the hero: a step of 32 ticks, boarding or
// leaving a vehicle instead of a blocked step, or the scroll into the next
// screen when the step crosses the screen's edge.
#pragma once

#include "player/game/task.h"

namespace vn {

class TVnHeroMoveTask : public TVnTask {
 public:
  // Turns the hero and does all that happens at once: the start of the step,
  // or boarding or leaving a vehicle on the hero's own screen, or pushing the
  // scroll task above this one on the same stack.
  TVnHeroMoveTask(TVnTaskStack& stack, int direction);
  // Over at once when the constructor did everything; else the step (or, when
  // blocked, the time of one) in 32 ticks, leftover ticks handed on.
  bool Run(int& ticks, bool& yield) override;

  bool NoStep = true;
};

}  // namespace vn
