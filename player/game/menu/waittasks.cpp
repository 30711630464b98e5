/*
 * Holds up a task stack until time has passed or a key arrives: Run returns true while the wait
 * lasts and false when it is over. Key waits share KeyWaitSkip, so one that ends with Shift held
 * lets the following ones end without a key, until one is created with Shift released.
 */
#include "player/game/menu/waittasks.h"

#include "player/common/helpers.h"
#include "player/game/rpg.h"
#include "player/input/inputcontrol.h"

namespace vn {

namespace {

constexpr std::uint8_t kAnswerButtons = kButtonDecide | kButtonCancel;
constexpr std::uint8_t kAnyDirection = kDirectionUp | kDirectionRight | kDirectionDown | kDirectionLeft;

std::uint32_t Now() { return Game->Host().GameClock.Now(); }

bool ShiftHeld() { return InputControl && (InputControl->Current[kButtons] & kButtonShift) != 0; }

bool Answered(const std::array<std::uint8_t, 2>& state) {
  return (state[kButtons] & kAnswerButtons) != 0 || (state[kDirections] & kAnyDirection) != 0;
}

}  // namespace

TVnWaitTask::TVnWaitTask(TVnTaskStack& stack, int milliseconds)
    : TVnTask(stack), StartTime(Now()), Duration(milliseconds) {}

bool TVnWaitTask::Run(int&, bool& yield) {
  yield = true;
  return static_cast<std::int64_t>(TimeDiff(Now(), StartTime)) < Duration;
}

TVnKeyWaitTask::TVnKeyWaitTask(TVnTaskStack& stack, bool battleFastForward, bool endsFrame)
    : TVnTask(stack), BattleFastForward(battleFastForward), EndsFrame(endsFrame) {
  // With Shift held outside a fast-forward battle, the flag keeps the value the previous wait
  // left.
  if (!ShiftHeld()) {
    KeyWaitSkip = false;
  } else if (BattleFastForward && Game && Game->DisplayMode == kDisplayBattle) {
    KeyWaitSkip = true;
  }
}

bool TVnKeyWaitTask::Run(int&, bool& yield) {
  yield = true;
  if (!KeyWaitSkip) {
    // Without input no key can arrive, so the wait goes on.
    if (!InputControl) return true;
    const bool heldCounts = BattleFastForward && Game && Game->DisplayMode == kDisplayBattle;
    if (!Answered(heldCounts ? InputControl->Current : InputControl->Newly)) return true;
  }
  if (ShiftHeld()) KeyWaitSkip = true;
  yield = EndsFrame;
  return false;
}

}  // namespace vn
