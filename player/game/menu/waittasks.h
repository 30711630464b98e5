// The two waits that messages and events pause on: a timed wait on the
// millisecond clock and a wait for a key.
#pragma once

#include <cstdint>

#include "player/game/task.h"

namespace vn {

// Lets key waits end at once while シフト stays held; false at start.
extern bool& KeyWaitSkip;

class TVnWaitTask : public TVnTask {
 public:
  TVnWaitTask(TVnTaskStack& stack, int milliseconds);
  // Yields; over in the first Run at or after its duration, so it lasts at
  // least one frame.
  bool Run(int& ticks, bool& yield) override;

  std::uint32_t StartTime;
  std::int32_t Duration;
};

class TVnKeyWaitTask : public TVnTask {
 public:
  // With `endsFrame` the frame ends with the wait, so that a choice waiting
  // below does not take the same key as a press of its own.
  TVnKeyWaitTask(TVnTaskStack& stack, bool battleFastForward, bool endsFrame = false);
  // In the field a key must be newly pressed; in battle with fast forward a
  // held key is enough. The frame goes on once the wait ends, unless it
  // ends the frame.
  bool Run(int& ticks, bool& yield) override;

  bool BattleFastForward;
  bool EndsFrame;
};

}  // namespace vn
