/*
 * Advances a choice by one step per Run call. StartStep comes first: it yields, blinks the cursor
 * and takes the decide button, and only if the choice is still open are directions and cancel
 * looked at. The outcome stays in the task as Decided or Cancelled, while the cursor's place and
 * visibility live in the window. The step that sets a flag still returns true and the following
 * one returns false, which gives a derived Run one call to act on the outcome.
 */
#include "player/game/menu/selecttask.h"

#include <cstdint>

#include "player/game/menu/window.h"
#include "player/input/inputcontrol.h"
#include "player/music/music.h"

namespace vn {

namespace {

bool Pressed(int byte, std::uint8_t bit) { return InputControl && (InputControl->Newly[byte] & bit) != 0; }

void PlayDecide() {
  if (SoundControl) SoundControl->PlayDecideSe();
}
void PlayCancel() {
  if (SoundControl) SoundControl->PlayCancelSe();
}
void PlayCursor() {
  if (SoundControl) SoundControl->PlayCursorSe();
}

// (value + step) mod n for a step of ±1; an empty range leaves the value as
// it is rather than divide by zero.
std::int32_t Step(std::int32_t value, int step, std::int32_t n) {
  if (n <= 0) return value;
  // Adding n first keeps a step of -1 from going negative: with n = 4, value 0 steps back to 3,
  // and value 3 steps on to 0.
  return static_cast<std::int32_t>((static_cast<std::int64_t>(value) + n + step) % n);
}

// Adds the ticks and blinks once 32 have built up.
void Blink(int& blinkTicks, int ticks, bool& cursorVisible) {
  blinkTicks += ticks;
  if (blinkTicks >= kBlinkTicks) {
    // The surplus carries over: 30 ticks plus 5 make 35, which toggles once and leaves 3. A step
    // of 64 ticks or more still toggles only once.
    blinkTicks %= kBlinkTicks;
    cursorVisible = !cursorVisible;
  }
}

}  // namespace

TVnChoiceTask::StepStart TVnChoiceTask::StartStep(int ticks, bool& yield, bool& cursorVisible) {
  yield = true;
  if (Decided || Cancelled) return StepStart::kEnded;
  Blink(BlinkTicks, ticks, cursorVisible);
  if (!Pressed(kButtons, kButtonDecide)) return StepStart::kGoesOn;
  Decided = true;
  ShowCursor(cursorVisible);
  PlayDecide();
  return StepStart::kDecided;
}

void TVnChoiceTask::ShowCursor(bool& cursorVisible) {
  cursorVisible = true;
  BlinkTicks = 0;
}

TVnSelectTask::TVnSelectTask(TVnTaskStack& stack, TVnSelectWindow& window) : TVnChoiceTask(stack), window_(&window) {
  window.SetVisible(true);
  window.SubCancelled = false;
}

bool TVnSelectTask::Run(int& ticks, bool& yield) {
  TVnSelectWindow& w = *window_;
  const StepStart start = StartStep(ticks, yield, w.CursorVisible);
  if (start != StepStart::kGoesOn) return start == StepStart::kDecided;

  // One key counts per step: up goes before down, and cancel is read only when neither was
  // pressed.
  if (Pressed(kDirections, kDirectionUp)) {
    w.Cursor = Step(w.Cursor, -1, w.LineCount());
    ShowCursor(w.CursorVisible);
    PlayCursor();
  } else if (Pressed(kDirections, kDirectionDown)) {
    w.Cursor = Step(w.Cursor, +1, w.LineCount());
    ShowCursor(w.CursorVisible);
    PlayCursor();
  } else if (Pressed(kButtons, kButtonCancel)) {
    if (w.Cancelable) {
      Cancelled = true;
    } else {
      // A choice that must be answered stays open; cancel only sends the cursor back to the first
      // line.
      w.Cursor = 0;
    }
    ShowCursor(w.CursorVisible);
    PlayCancel();
  }
  return true;
}

TVnPageTask::TVnPageTask(TVnTaskStack& stack, TVnPageWindow& window, bool rebuild)
    : TVnChoiceTask(stack), window_(&window) {
  window.ListCancelled = false;
  if (rebuild) window.Rebuild();
}

bool TVnPageTask::Run(int& ticks, bool& yield) {
  TVnPageWindow& w = *window_;
  const StepStart start = StartStep(ticks, yield, w.CursorVisible);
  if (start != StepStart::kGoesOn) return start == StepStart::kDecided;

  bool moved = true;
  if (Pressed(kDirections, kDirectionUp)) {
    w.CursorRow = Step(w.CursorRow, -1, w.RowsPerColumn);
  } else if (Pressed(kDirections, kDirectionDown)) {
    w.CursorRow = Step(w.CursorRow, +1, w.RowsPerColumn);
  } else if (Pressed(kDirections, kDirectionLeft)) {
    if (w.CursorColumn == 0) {
      // The cursor stays in its column while the view moves beneath it: with 5 columns,
      // FirstColumn 0 wraps to 4.
      w.FirstColumn = Step(w.FirstColumn, -1, w.ColumnCount);
    } else if (w.CursorColumn > 0) {
      --w.CursorColumn;
    }
  } else if (Pressed(kDirections, kDirectionRight)) {
    if (w.CursorColumn == w.VisibleColumns - 1) {
      w.FirstColumn = Step(w.FirstColumn, +1, w.ColumnCount);
    } else if (w.CursorColumn < w.VisibleColumns - 1) {
      ++w.CursorColumn;
    }
  } else {
    moved = false;
  }
  if (moved) {
    ShowCursor(w.CursorVisible);
    PlayCursor();
  } else if (Pressed(kButtons, kButtonCancel)) {
    Cancelled = true;
    ShowCursor(w.CursorVisible);
    PlayCancel();
  }
  return true;
}

}  // namespace vn
