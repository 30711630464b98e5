/*
 * Runs the line choice and the page choice on a real task stack with scripted keys and recorded
 * sounds. Each frame sets the newly pressed key and runs the stack once; the tests then read the
 * window's cursor, the task's flags and the sounds. A deciding or cancelling task sets its flag in
 * one run and leaves the stack in the next, so the flags are read between the two. Input and sound
 * reach the tasks through global pointers, which the fixture sets and clears.
 */
#include "player/game/menu/selecttask.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "player/game/menu/window.h"
#include "player/game/menu/windowcontrol.h"
#include "player/game/menu/windowtestcanvas.h"
#include "player/input/inputcontrol.h"
#include "player/music/music.h"
#include "player/platform/scriptedinputsource.h"
#include "support/tempfolder.h"

namespace vn {
namespace {

// The library's sound numbers as played: 11 cursor, 12 cancel, 15 decide.
std::vector<int> sounds;

SonnikEntryPoints SoundRecorder() {
  SonnikEntryPoints e;
  // The lambda captures nothing and writes to the global list, which is why each fixture has to
  // clear that list before its test.
  e.PlaySound = [](int n) {
    sounds.push_back(n);
    return -1;
  };
  return e;
}

constexpr int kCursorSound = 11, kCancelSound = 12, kDecideSound = 15;

enum Key { kNone, kDecide, kCancel, kUp, kDown, kLeft, kRight };

class ChoiceTaskTest : public ::testing::Test {
 protected:
  ChoiceTaskTest() {
    sounds.clear();
    InputControl = &input;
    SoundControl = &music;
    music.SetSoundSystem(true);
    timer.RestartClock();
  }
  ~ChoiceTaskTest() override {
    // This body runs before the members are destroyed, so the globals never point at a dead input
    // or music object.
    InputControl = nullptr;
    SoundControl = nullptr;
  }

  // One frame with `key` newly pressed: runs the stack and gives whether the
  // top task went on.
  void Frame(Key key, int ticks = 4) {
    // Cleared first, so a key counts as new for one frame only.
    input.Newly = {};
    switch (key) {
      case kNone: break;
      case kDecide: input.Newly[kButtons] = kButtonDecide; break;
      case kCancel: input.Newly[kButtons] = kButtonCancel; break;
      case kUp: input.Newly[kDirections] = kDirectionUp; break;
      case kDown: input.Newly[kDirections] = kDirectionDown; break;
      case kLeft: input.Newly[kDirections] = kDirectionLeft; break;
      case kRight: input.Newly[kDirections] = kDirectionRight; break;
    }
    stack.Run(ticks);
  }

  // The order matters: music uses the clock and the folder, the timer uses app and clock, the
  // stack uses the timer and the list uses the canvas, so each is declared after what it needs.
  testsupport::TempFolder folder;
  TVnInputControl input{std::make_unique<ScriptedInputSource>()};
  ManualClock clock{1000};
  TVnMusic music{std::make_unique<Sonnik>(SoundRecorder(), 75), clock, folder.Path()};
  Application app;
  TVnTimer timer{app, clock};
  TVnTaskStack stack{timer};
  testing::WindowTestCanvas canvas;
  TVnWindowControl list{canvas};
};

class SelectTaskTest : public ChoiceTaskTest {
 protected:
  SelectTaskTest() { window.SetText("a\nb\nc"); }
  TVnSelectWindow window{list};
};

TEST_F(SelectTaskTest, ShowsItsWindowAndWrapsTheCursor) {
  window.SubCancelled = true;
  window.Cursor = 1;
  window.KeepCursor = true;
  auto& task = stack.Push<TVnSelectTask>(window);
  EXPECT_TRUE(window.Visible());
  EXPECT_FALSE(window.SubCancelled);
  EXPECT_EQ(window.Cursor, 1);

  struct Step {
    Key key;
    int cursor;
  } steps[] = {{kUp, 0}, {kUp, 2}, {kDown, 0}, {kDown, 1}, {kLeft, 1}, {kRight, 1}, {kNone, 1}};
  for (const Step& s : steps) {
    Frame(s.key);
    EXPECT_EQ(window.Cursor, s.cursor) << s.key;
  }
  // Four of the seven steps move the cursor and sound; left, right and no key do neither.
  EXPECT_EQ(sounds, std::vector<int>(4, kCursorSound));
  EXPECT_FALSE(task.Decided);

  // 決定 takes precedence over a direction pressed with it; the next Run ends the task.
  input.Newly[kDirections] = kDirectionDown;
  // Set by hand because Frame presses a single key.
  input.Newly[kButtons] = kButtonDecide;
  stack.Run(4);
  EXPECT_TRUE(task.Decided);
  EXPECT_EQ(window.Cursor, 1);
  EXPECT_EQ(sounds.back(), kDecideSound);
  Frame(kNone);
  EXPECT_TRUE(stack.Empty());
  EXPECT_TRUE(window.Visible());  // the base task leaves its window shown
}

TEST_F(SelectTaskTest, CancelEndsOnlyACancelableChoice) {
  for (bool cancelable : {false, true}) {
    window.Cancelable = cancelable;
    auto& task = stack.Push<TVnSelectTask>(window);  // shown: the cursor on line 0
    window.Cursor = 2;
    sounds.clear();
    Frame(kCancel);
    EXPECT_EQ(sounds, std::vector<int>{kCancelSound});
    if (cancelable) {
      EXPECT_TRUE(task.Cancelled);
      EXPECT_EQ(window.Cursor, 2);
      Frame(kNone);
      EXPECT_TRUE(stack.Empty());
    } else {
      EXPECT_FALSE(task.Cancelled);
      EXPECT_EQ(window.Cursor, 0);
      Frame(kNone);
      EXPECT_EQ(stack.Count(), 1u);
      // The refused task would otherwise stay below the next one, and the stack could not become
      // empty in the second round.
      stack.Clear();
    }
  }
}

TEST_F(SelectTaskTest, CursorBlinksEvery32TicksAndShowsAtOnceWhenMoved) {
  auto& task = stack.Push<TVnSelectTask>(window);
  Frame(kNone, 20);
  EXPECT_TRUE(window.CursorVisible);
  Frame(kNone, 20);  // 40: blinks, 8 carried
  EXPECT_FALSE(window.CursorVisible);
  EXPECT_EQ(task.BlinkTicks, 8);
  // The 8 carried ticks and these 24 make exactly 32, enough for the next blink.
  Frame(kNone, 24);
  EXPECT_TRUE(window.CursorVisible);
  Frame(kNone, 40);
  EXPECT_FALSE(window.CursorVisible);
  Frame(kDown, 4);
  EXPECT_TRUE(window.CursorVisible);
  // Moving restarts the count: the 8 ticks carried from the 40 and the 4 of this frame are
  // dropped.
  EXPECT_EQ(task.BlinkTicks, 0);
}

TEST_F(SelectTaskTest, RunsWithoutSoundOrInput) {
  SoundControl = nullptr;
  auto& task = stack.Push<TVnSelectTask>(window);
  Frame(kDecide);
  EXPECT_TRUE(task.Decided);
  InputControl = nullptr;
  stack.Push<TVnSelectTask>(window);
  Frame(kDecide);  // nothing pressed without an input state
  // The first task has decided but lies under the second and is not run, so both are still there.
  EXPECT_EQ(stack.Count(), 2u);
  EXPECT_TRUE(sounds.empty());
}

// A page window that counts its rebuilds.
class CountingPages : public TVnPageWindow {
 public:
  using TVnPageWindow::TVnPageWindow;
  std::string GetItemText(int index) const override { return std::to_string(index); }
  void Rebuild() override { ++rebuilt; }
  int rebuilt = 0;
};

class PageTaskTest : public ChoiceTaskTest {
 protected:
  PageTaskTest() {
    // Twelve entries, numbered down each column: column 2 holds 6, 7 and 8. Two of the four
    // columns are in view at once.
    window.ColumnCount = 4;
    window.VisibleColumns = 2;
    window.RowsPerColumn = 3;
  }
  CountingPages window{list};
};

TEST_F(PageTaskTest, ScrollsByOneColumnPastEitherEdge) {
  window.ListCancelled = true;
  // With false the push neither rebuilds nor shows the window, but it still clears ListCancelled;
  // with true it rebuilds once.
  stack.Push<TVnPageTask>(window, false);
  EXPECT_EQ(window.rebuilt, 0);
  EXPECT_FALSE(window.ListCancelled);
  EXPECT_FALSE(window.Visible());
  stack.Clear();
  auto& task = stack.Push<TVnPageTask>(window, true);
  EXPECT_EQ(window.rebuilt, 1);

  struct Step {
    Key key;
    int first, column, row, index;
  } steps[] = {
      {kLeft, 3, 0, 0, 9},   // the first column scrolls back to the last
      {kRight, 3, 1, 0, 0},  // the view wraps: the first column is right of the last
      {kRight, 0, 1, 0, 3},  // right in the last visible column scrolls on
      {kUp, 0, 1, 2, 5},     {kDown, 0, 1, 0, 3}, {kDown, 0, 1, 1, 4},
      {kLeft, 0, 0, 1, 1},   {kLeft, 3, 0, 1, 10},
  };
  for (const Step& s : steps) {
    Frame(s.key);
    EXPECT_EQ(window.FirstColumn, s.first) << s.key;
    EXPECT_EQ(window.CursorColumn, s.column) << s.key;
    EXPECT_EQ(window.CursorRow, s.row) << s.key;
    // The index is (FirstColumn + CursorColumn) % 4 × 3 + CursorRow: in the second step 3 + 1
    // wraps to column 0 and gives 0, and in the last column 3 and row 1 give 10.
    EXPECT_EQ(window.CurrentIndex(), s.index) << s.key;
    EXPECT_TRUE(window.CursorVisible);
  }
  // Every step moves the cursor or scrolls the view, and both make the same sound.
  EXPECT_EQ(sounds, std::vector<int>(std::size(steps), kCursorSound));

  Frame(kDecide);
  EXPECT_TRUE(task.Decided);
  EXPECT_EQ(sounds.back(), kDecideSound);
  Frame(kNone);
  EXPECT_TRUE(stack.Empty());
}

TEST_F(PageTaskTest, CancelAlwaysEndsThePageChoice) {
  // Nothing is set on the window to allow this, whereas a line choice ends on cancel only if its
  // window is Cancelable.
  auto& task = stack.Push<TVnPageTask>(window, false);
  Frame(kNone, 32);
  EXPECT_TRUE(window.CursorVisible);  // starts hidden, shows at the first blink
  Frame(kCancel);
  EXPECT_TRUE(task.Cancelled);
  EXPECT_EQ(sounds, std::vector<int>{kCancelSound});
  Frame(kNone);
  EXPECT_TRUE(stack.Empty());
}

TEST_F(ChoiceTaskTest, EmptyWindowsKeepTheirCursorInPlace) {
  TVnSelectWindow lines(list);
  lines.Cursor = 0;
  stack.Push<TVnSelectTask>(lines);
  for (Key key : {kUp, kDown}) {
    Frame(key);
    EXPECT_EQ(lines.Cursor, 0);
  }
  // The stack belongs to the fixture and outlives the local windows, so a task must be off it
  // before its window goes.
  stack.Clear();

  CountingPages pages(list);
  // One count is zero in each round: no rows, no columns, or no column in view. Wrapping the
  // cursor must cope with each of them.
  for (auto [rows, columns, visible] : {std::tuple{0, 4, 2}, std::tuple{3, 0, 2}, std::tuple{3, 4, 0}}) {
    pages.RowsPerColumn = rows;
    pages.ColumnCount = columns;
    pages.VisibleColumns = visible;
    // The keys of the round before may have moved the cursor or scrolled the view.
    pages.ResetCursor();
    stack.Push<TVnPageTask>(pages, false);
    // The second Right goes past the last of two visible columns, where the view would scroll.
    for (Key key : {kUp, kDown, kLeft, kRight, kRight}) Frame(key);
    EXPECT_EQ(pages.CursorRow, 0);
    EXPECT_LE(pages.CursorColumn, std::max(visible - 1, 0));
    EXPECT_GE(pages.CurrentIndex(), 0);
    // Without entries the bound is 1, which leaves 0 as the only index allowed.
    EXPECT_LT(pages.CurrentIndex(), std::max(pages.EntryCount(), 1));
    stack.Clear();
  }
}

}  // namespace
}  // namespace vn
