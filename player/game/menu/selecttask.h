// The two generic choice tasks: a line cursor in a select window and a cursor
// in a paged grid. Every menu, list and target choice derives from one of
// them: its Run calls the base Run first, which yields (one step a frame),
// blinks the cursor and moves it, and sets Decided or Cancelled.
#pragma once

#include "player/game/task.h"

namespace vn {

class TVnSelectWindow;
class TVnPageWindow;

// Ticks between two blinks of a cursor.
inline constexpr int kBlinkTicks = 32;

// What both choice tasks share: how the choice ended, and the start of every
// step with the cursor's blink and 決定.
class TVnChoiceTask : public TVnTask {
 public:
  using TVnTask::TVnTask;

  bool Decided = false;    // 決定 was pressed
  bool Cancelled = false;  // キャンセル ended the choice
  int BlinkTicks = 0;      // ticks since the cursor last blinked, 0..31

 protected:
  enum class StepStart {
    kEnded,    // Decided or Cancelled was set in an earlier step: Run returns false
    kDecided,  // 決定 was pressed now: Run returns true
    kGoesOn,   // the step goes on to the other keys
  };
  // Yields; unless the choice has ended, blinks `cursorVisible` and takes 決定.
  StepStart StartStep(int ticks, bool& yield, bool& cursorVisible);
  // Shows the cursor at once and restarts its blink, after a key took effect.
  void ShowCursor(bool& cursorVisible);
};

class TVnSelectTask : public TVnChoiceTask {
 public:
  // Pushes the task and shows the window; the window's cursor stays where it
  // is (the window's own rules or the derived task set it).
  TVnSelectTask(TVnTaskStack& stack, TVnSelectWindow& window);

  // One step; false once Decided or Cancelled was set in an earlier step.
  bool Run(int& ticks, bool& yield) override;

 protected:
  TVnSelectWindow& Window() const { return *window_; }

 private:
  TVnSelectWindow* window_;  // a long-lived window, not owned
};

class TVnPageTask : public TVnChoiceTask {
 public:
  // Pushes the task and, when `rebuild`, refills the window's entries. It
  // does not show the window: the derived task sets its geometry first.
  TVnPageTask(TVnTaskStack& stack, TVnPageWindow& window, bool rebuild);

  // One step; false once Decided or Cancelled was set in an earlier step.
  // Left in the first visible column and right in the last scroll the view
  // by one column, wrapping around. A page choice can always be cancelled.
  bool Run(int& ticks, bool& yield) override;

 protected:
  TVnPageWindow& Window() const { return *window_; }

 private:
  TVnPageWindow* window_;
};

}  // namespace vn
