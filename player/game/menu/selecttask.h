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

class TVnSelectTask : public TVnTask {
 public:
  // Pushes the task and shows the window; the window's cursor stays where it
  // is (the window's own rules or the derived task set it).
  TVnSelectTask(TVnTaskStack& stack, TVnSelectWindow& window);

  // One step; false once Decided or Cancelled was set in an earlier step.
  bool Run(int& ticks, bool& yield) override;

  bool Decided = false;    // 決定 was pressed
  bool Cancelled = false;  // キャンセル ended the choice
  int BlinkTicks = 0;      // ticks since the cursor last blinked, 0..31

 protected:
  TVnSelectWindow& Window() const { return *window_; }

 private:
  TVnSelectWindow* window_;  // a long-lived window, not owned
};

class TVnPageTask : public TVnTask {
 public:
  // Pushes the task and, when `rebuild`, refills the window's entries. It
  // does not show the window: the derived task sets its geometry first.
  TVnPageTask(TVnTaskStack& stack, TVnPageWindow& window, bool rebuild);

  // One step; false once Decided or Cancelled was set in an earlier step.
  // Left in the first visible column and right in the last scroll the view
  // by one column, wrapping around. A page choice can always be cancelled.
  bool Run(int& ticks, bool& yield) override;

  bool Decided = false;
  bool Cancelled = false;
  int BlinkTicks = 0;

 protected:
  TVnPageWindow& Window() const { return *window_; }

 private:
  TVnPageWindow* window_;
};

}  // namespace vn
