// A scripted turn-and-step of an event: one tile in 32 ticks.
#pragma once

#include "player/game/task.h"

namespace vn {

struct TVnEvent;

// Ticks a one-tile step takes.
inline constexpr int kStepTicks = 32;

// Adds `ticks` to the shared step offset; once the step is complete, the
// offset starts again, the walking frame flips, `ticks` keeps what was left
// over for the next task of the loop, and true is returned.
bool AdvanceStep(int& ticks);

class TVnEventMoveTask : public TVnTask {
 public:
  // Turns the event; it steps when it may (and the leftover images it then
  // touches go), else it only turns and waits the step's time.
  TVnEventMoveTask(TVnTaskStack& stack, TVnEvent& event, int direction);
  bool Run(int& ticks, bool& yield) override;

  TVnEvent* Event;  // not owned
};

}  // namespace vn
