// Two short blocking effects of the map view, each a task whose one Run draws,
// flips and waits by itself: the slide into the neighbouring screen and the
// sideways shake.
#pragma once

#include "player/game/task.h"

namespace vn {

// Moves the hero across the screen edge it faces and slides the view to the
// new screen, 16 pixels a step (none while シフト is held).
class TVnScrollTask : public TVnTask {
 public:
  explicit TVnScrollTask(TVnTaskStack& stack) : TVnTask(stack) {}
  // The time spent sliding never becomes movement.
  ~TVnScrollTask() override;
  bool Run(int& ticks, bool& yield) override;
};

// Shakes the view sideways twice with the damage sound; changes nothing else.
class TVnShakeTask : public TVnTask {
 public:
  explicit TVnShakeTask(TVnTaskStack& stack) : TVnTask(stack) {}
  bool Run(int& ticks, bool& yield) override;
};

}  // namespace vn
