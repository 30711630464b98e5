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
  return static_cast<std::int32_t>((static_cast<std::int64_t>(value) + n + step) % n);
}

// Adds the ticks and blinks once 32 have built up.
void Blink(int& blinkTicks, int ticks, bool& cursorVisible) {
  blinkTicks += ticks;
  if (blinkTicks >= kBlinkTicks) {
    blinkTicks %= kBlinkTicks;
    cursorVisible = !cursorVisible;
  }
}

}  // namespace

TVnSelectTask::TVnSelectTask(TVnTaskStack& stack, TVnSelectWindow& window) : TVnTask(stack), window_(&window) {
  window.SetVisible(true);
  window.SubCancelled = false;
}

bool TVnSelectTask::Run(int& ticks, bool& yield) {
  yield = true;
  if (Decided || Cancelled) return false;
  TVnSelectWindow& w = *window_;
  Blink(BlinkTicks, ticks, w.CursorVisible);

  const auto show = [&] {
    w.CursorVisible = true;
    BlinkTicks = 0;
  };
  if (Pressed(kButtons, kButtonDecide)) {
    Decided = true;
    show();
    PlayDecide();
    return true;
  }
  if (Pressed(kDirections, kDirectionUp)) {
    w.Cursor = Step(w.Cursor, -1, w.LineCount());
    show();
    PlayCursor();
  } else if (Pressed(kDirections, kDirectionDown)) {
    w.Cursor = Step(w.Cursor, +1, w.LineCount());
    show();
    PlayCursor();
  } else if (Pressed(kButtons, kButtonCancel)) {
    if (w.Cancelable) {
      Cancelled = true;
    } else {
      w.Cursor = 0;
    }
    show();
    PlayCancel();
  }
  return true;
}

TVnPageTask::TVnPageTask(TVnTaskStack& stack, TVnPageWindow& window, bool rebuild)
    : TVnTask(stack), window_(&window) {
  window.ListCancelled = false;
  if (rebuild) window.Rebuild();
}

bool TVnPageTask::Run(int& ticks, bool& yield) {
  yield = true;
  if (Decided || Cancelled) return false;
  TVnPageWindow& w = *window_;
  Blink(BlinkTicks, ticks, w.CursorVisible);

  const auto show = [&] {
    w.CursorVisible = true;
    BlinkTicks = 0;
  };
  if (Pressed(kButtons, kButtonDecide)) {
    Decided = true;
    show();
    PlayDecide();
    return true;
  }
  bool moved = true;
  if (Pressed(kDirections, kDirectionUp)) {
    w.CursorRow = Step(w.CursorRow, -1, w.RowsPerColumn);
  } else if (Pressed(kDirections, kDirectionDown)) {
    w.CursorRow = Step(w.CursorRow, +1, w.RowsPerColumn);
  } else if (Pressed(kDirections, kDirectionLeft)) {
    if (w.CursorColumn == 0) {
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
    show();
    PlayCursor();
  } else if (Pressed(kButtons, kButtonCancel)) {
    Cancelled = true;
    show();
    PlayCancel();
  }
  return true;
}

}  // namespace vn
