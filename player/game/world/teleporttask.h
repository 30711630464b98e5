// The jump of an event script to another place of the world: a fade to black,
// the hero set down there with the new screen's events ready, and a fade in
// once the new place has been drawn.
#pragma once

#include "player/game/task.h"
#include "player/game/world/position.h"

namespace vn {

struct TVnEvent;

class TVnTeleportTask : public TVnTask {
 public:
  // `screen` and `tile` are a place as scripts store it; a place beyond the
  // map is taken into it. `event` runs the script: a jump into another block
  // resets that block's events but spares it.
  TVnTeleportTask(TVnTaskStack& stack, unsigned screen, unsigned tile, TVnEvent& event);
  // The first Run jumps, the second fades in.
  bool Run(int& ticks, bool& yield) override;

  int Step = 0;
  TVnLocation Target;
  TVnEvent* Event;  // not owned

 private:
  void Jump();
};

}  // namespace vn
