/*
 * Turns an event and moves its location a whole tile at once; Run then only spends the time in
 * which the drawing catches up.
 */
#include "player/game/world/eventmovetask.h"

#include "player/game/world/event.h"
#include "player/game/world/leftoverimages.h"
#include "player/game/world/movement.h"
#include "player/game/world/position.h"

namespace vn {

bool AdvanceStep(int& ticks) {
  StepOffset += ticks;
  if (StepOffset < kStepTicks) return false;
  // With StepOffset at 30 and 5 ticks coming in, the step ends at 32 and 3 ticks are left over.
  ticks = StepOffset - kStepTicks;
  StepOffset = 0;
  AnimationPhase ^= 1;
  return true;
}

TVnEventMoveTask::TVnEventMoveTask(TVnTaskStack& stack, TVnEvent& event, int direction)
    : TVnTask(stack), Event(&event) {
  event.Location.Facing = static_cast<std::uint8_t>(direction);
  if (!CanEventMove(event, direction)) return;
  event.Location.Moving = 1;
  StepLocation(event.Location, direction);
  RemoveTouched();
}

bool TVnEventMoveTask::Run(int& ticks, bool& yield) {
  yield = true;
  if (!AdvanceStep(ticks)) return true;
  Event->Location.Moving = 0;
  return false;
}

}  // namespace vn
