#include "player/game/menu/window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "player/display/owner_fixture.h"
#include "player/game/menu/graphicwindowcanvas.h"
#include "player/game/menu/windowcontrol.h"
#include "player/game/menu/windowtestcanvas.h"
#include "player/platform/sjis.h"
#include "support/emptygamefiles.h"

namespace vn {
namespace {

using Texts = std::vector<std::string>;
using testing::WindowTestCanvas;

// A window that writes down its DoShow and DoHide calls.
struct Watched {
  Watched(TVnWindowControl& list, std::string name, Texts& log) : window(list) {
    window.OnShow = [&log, name](TVnWindow&) { log.push_back("show " + name); };
    window.OnHide = [&log, name](TVnWindow&) { log.push_back("hide " + name); };
  }
  TVnSelectWindow window;
};

class WindowListTest : public ::testing::Test {
 protected:
  Texts Order() const {
    Texts names;
    for (const TVnWindow* w : list.Windows()) {
      for (std::size_t i = 0; i < windows.size(); ++i) {
        if (windows[i] && &windows[i]->window == w) names.push_back(std::string(1, char('a' + i)));
      }
    }
    return names;
  }

  WindowTestCanvas canvas;
  TVnWindowControl list{canvas};
  Texts log;
  std::vector<std::unique_ptr<Watched>> windows;
};

TEST_F(WindowListTest, ShowHideAndBringToFront) {
  for (const char* name : {"a", "b", "c"}) windows.push_back(std::make_unique<Watched>(list, name, log));
  TVnSelectWindow& a = windows[0]->window;
  TVnSelectWindow& b = windows[1]->window;
  TVnSelectWindow& c = windows[2]->window;
  a.SetVisible(true);
  b.SetVisible(true);
  c.BringToFront();  // a hidden window is shown
  EXPECT_EQ(Order(), (Texts{"a", "b", "c"}));

  // Showing a visible window again changes nothing; bringing it forward moves
  // it without DoShow, so it keeps its cursor.
  a.Cursor = 1;
  a.SetVisible(true);
  EXPECT_EQ(Order(), (Texts{"a", "b", "c"}));
  a.BringToFront();
  EXPECT_EQ(Order(), (Texts{"b", "c", "a"}));
  EXPECT_EQ(a.Cursor, 1);
  EXPECT_EQ(log, (Texts{"show a", "show b", "show c"}));

  b.SetVisible(false);
  b.SetVisible(false);
  EXPECT_EQ(Order(), (Texts{"c", "a"}));
  EXPECT_FALSE(b.Visible());

  // Drawn back to front.
  a.SetArea(1, 1, 9, 9);
  c.SetArea(2, 2, 9, 9);
  canvas.calls.clear();
  list.DrawAll();
  EXPECT_EQ(canvas.Only("arrow"), (Texts{"arrow 32,40", "arrow 24,56"}));

  // Deleting a visible window takes it out of the list.
  windows[2].reset();
  EXPECT_EQ(Order(), Texts{"a"});
  EXPECT_EQ(log.back(), "hide c");
}

TEST_F(WindowListTest, HideAllHidesEachWindowOnce) {
  for (const char* name : {"a", "b", "c"}) windows.push_back(std::make_unique<Watched>(list, name, log));
  windows[2]->window.SetVisible(true);
  windows[0]->window.SetVisible(true);
  log.clear();
  list.HideAll();
  EXPECT_TRUE(list.Windows().empty());
  EXPECT_EQ(log, (Texts{"hide c", "hide a"}));  // back-most first
  for (const auto& w : windows) EXPECT_FALSE(w->window.Visible());
  windows.clear();  // deleting hidden windows hides nothing again
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(WindowListTest, SelectWindowReopensOnItsFirstLineUnlessItKeepsItsCursor) {
  TVnSelectWindow w(list);
  w.SetText("a\nb\nc");
  for (bool keep : {false, true}) {
    w.KeepCursor = keep;
    w.Cursor = 2;
    w.SetVisible(true);
    EXPECT_EQ(w.Cursor, keep ? 2 : 0);
    w.SetVisible(false);
  }
}

TEST(SplitLines, LineFeedsEndLines) {
  EXPECT_EQ(SplitLines(""), Texts{});
  EXPECT_EQ(SplitLines("\n\n\n\n"), (Texts{"", "", "", ""}));
  EXPECT_EQ(SplitLines("a\nb"), (Texts{"a", "b"}));
  EXPECT_EQ(SplitLines("\nb\n"), (Texts{"", "b"}));
}

// Pixel checks on the back buffer of a picture owner, drawn through the
// game's own canvas.
class WindowDrawingTest : public testing::OwnerTest {
 protected:
  WindowDrawingTest() { Back().Clear(0); }

  TVnGraphicWindowCanvas canvas{*owner};
  TVnWindowControl list{canvas};
};

TEST_F(WindowDrawingTest, FrameIsABorderWithRoundedCornersOnTheBackground) {
  TVnWindow w(list);
  w.SetArea(2, 3, 12, 9);  // pixels (16, 24) .. (95, 71)
  w.SetVisible(true);
  list.DrawAll();
  const int x0 = 16, y0 = 24, x1 = 95, y1 = 71;
  // Each corner, seen from the window's edge inwards ('#' border, '.' background).
  const char* const corner[] = {"......", "...###", "..####", ".#####", ".#####", ".#####"};
  for (int dy = 0; dy < 6; ++dy) {
    for (int dx = 0; dx < 6; ++dx) {
      const std::uint8_t index = corner[dy][dx] == '#' ? 25 : 10;
      for (auto [x, y] : {std::pair{x0 + dx, y0 + dy}, std::pair{x1 - dx, y0 + dy}, std::pair{x0 + dx, y1 - dy},
                          std::pair{x1 - dx, y1 - dy}}) {
        EXPECT_EQ(At(Back(), x, y), index) << x << "," << y;
      }
    }
  }
  // Along the edges: 4-pixel bars one pixel in, the background inside.
  const int mx = x0 + 40, my = y0 + 20;
  const std::uint8_t across[] = {10, 25, 25, 25, 25, 10};
  for (int d = 0; d < 6; ++d) {
    EXPECT_EQ(At(Back(), mx, y0 + d), across[d]) << d;
    EXPECT_EQ(At(Back(), mx, y1 - d), across[d]) << d;
    EXPECT_EQ(At(Back(), x0 + d, my), across[d]) << d;
    EXPECT_EQ(At(Back(), x1 - d, my), across[d]) << d;
  }
  EXPECT_EQ(At(Back(), mx, my), 10);
  EXPECT_EQ(Count(Back(), {0, 0, 640, 480}, 0), 640 * 480 - 80 * 48);  // nothing outside
  EXPECT_EQ(Count(Back(), {x0, y0, x1 + 1, y1 + 1}, 0), 0);
}

TEST_F(WindowDrawingTest, FirstCharacterCellAndCursorArrow) {
  testsupport::WriteEmptyGameFiles(folder.Path());
  owner->Display().BuildGlyphCache(folder.Path());
  TVnSelectWindow w(list);
  w.SetArea(34, 21, 48, 33);
  w.SetText(Sjis("はい\nA"));
  w.SetVisible(true);
  w.Cursor = 1;
  list.DrawAll();
  // The first cell lands at ((34 + 4) × 8, 21 × 8 + 24), opaque.
  const TRect first = Bounds(304, 192, 16, 16);
  EXPECT_GT(Count(Back(), first, 25), 10);
  EXPECT_EQ(Count(Back(), first, 10) + Count(Back(), first, 25), 256);
  EXPECT_GT(Count(Back(), Bounds(304, 216, 8, 16), 25), 5);  // the next line
  EXPECT_EQ(Count(Back(), Bounds(312, 216, 8, 16), 25), 0);
  // The arrow stands left of the cursor's line, opaque: its first row is
  // ink at columns 4 and 5 only, its eighth ink at columns 0..12.
  const int ax = 288, ay = 216;
  for (int x = 0; x < 16; ++x) {
    EXPECT_EQ(At(Back(), ax + x, ay), x == 4 || x == 5 ? 25 : 10) << x;
    EXPECT_EQ(At(Back(), ax + x, ay + 7), x <= 12 ? 25 : 10) << x;
  }
  EXPECT_EQ(Count(Back(), Bounds(ax, ay - 24, 16, 16), 25), 0);  // not at the first line
}

// Where the texts, marks and arrows go, written down by a recording canvas.
class WindowLayoutTest : public ::testing::Test {
 protected:
  WindowTestCanvas canvas;
  TVnWindowControl list{canvas};
};

TEST_F(WindowLayoutTest, TextLinesStartThreeRowsDownWhateverTheMargin) {
  TVnTextWindow w(list);
  w.SetArea(10, 5, 30, 20);
  w.MarginY = 7;  // moves WriteText, not the lines
  w.SetText(Sjis("はい\nA"));
  w.Draw();
  EXPECT_EQ(canvas.Only("text"), (Texts{"text 96,64 0 はい", "text 96,88 0 A"}));

  canvas.calls.clear();
  w.WriteText(-1, -3, 0, "x");
  EXPECT_EQ(canvas.calls, Texts{"text 88,72 0 x"});  // ((10 + 2 - 1) × 8, (5 + 7 - 3) × 8)

  // A text window without lines draws its frame only.
  w.Lines.clear();
  canvas.calls.clear();
  canvas.fills = 0;
  w.Draw();
  EXPECT_TRUE(canvas.calls.empty());
  EXPECT_EQ(canvas.fills, 9);
}

TEST_F(WindowLayoutTest, SelectWindowArrowAndMark) {
  TVnSelectWindow w(list);
  w.SetArea(34, 21, 48, 33);
  w.SetText("a\nb");
  w.Cursor = 1;
  w.Draw();
  // Left of the text origin ((34 + 4) × 8, (21 + 3 + 3) × 8).
  EXPECT_EQ(canvas.Only("arrow"), Texts{"arrow 288,216"});
  canvas.calls.clear();
  w.CursorVisible = false;
  w.Draw();
  EXPECT_TRUE(canvas.Only("arrow").empty());

  // The mark stands 3 rows below Top + row whatever MarginY is.
  canvas.calls.clear();
  w.MarginY = 0;
  w.DrawMark(2, 6, 1);
  EXPECT_EQ(canvas.calls, Texts{"text 320,240 1 " + SjisToUtf8("\xEB\xC0")});
}

// A page window of numbered entries "e0", "e1" …
class NumberedPages : public TVnPageWindow {
 public:
  using TVnPageWindow::TVnPageWindow;
  std::string GetItemText(int index) const override { return "e" + std::to_string(index); }
  void Rebuild() override { ++rebuilt; }
  int rebuilt = 0;
};

class PageWindowTest : public ::testing::Test {
 protected:
  PageWindowTest() {
    // The shop's list of things to sell.
    w.Arrange({.left = 12, .top = 21, .right = 68, .bottom = 39, .labelX = 0, .marginX = 4, .marginY = 3,
               .columnCount = 10, .visibleColumns = 2, .rowsPerColumn = 5});
  }
  WindowTestCanvas canvas;
  TVnWindowControl list{canvas};
  NumberedPages w{list};
};

TEST_F(PageWindowTest, ColumnsWrapAroundAndTheLabelCountsPages) {
  w.FirstColumn = 9;
  w.CursorColumn = 1;
  w.CursorRow = 2;
  w.CursorVisible = true;
  w.Draw();
  // Text origin (16, 24) in cells: the label 3 rows up, the tenth column on
  // the left, the first on the right, 28 cells apart.
  EXPECT_EQ(canvas.Only("text"),
            (Texts{"text 128,168 0 ← Page10 →", "text 128,192 0 e45", "text 128,216 0 e46",
                   "text 128,240 0 e47", "text 128,264 0 e48", "text 128,288 0 e49", "text 352,192 0 e0",
                   "text 352,216 0 e1", "text 352,240 0 e2", "text 352,264 0 e3", "text 352,288 0 e4"}));
  EXPECT_EQ(canvas.Only("arrow"), Texts{"arrow 336,240"});
  EXPECT_EQ(w.CurrentIndex(), 2);

  w.FirstColumn = 0;
  EXPECT_EQ(w.PageLabel(), Sjis("← Page 1 →"));
}

TEST_F(PageWindowTest, ShowingReopensOnTheLastConfirmedEntry) {
  w.FirstColumn = 2;
  w.CursorColumn = 1;
  w.CursorRow = 3;
  w.ConfirmSelection();
  EXPECT_EQ(w.SelectedIndex, 18);
  w.SelectedIndex = 23;
  w.SetVisible(true);
  EXPECT_EQ(w.FirstColumn, 4);
  EXPECT_EQ(w.CursorColumn, 0);
  EXPECT_EQ(w.CursorRow, 3);
  EXPECT_EQ(w.CurrentIndex(), 23);
  w.ResetCursor();
  EXPECT_EQ(w.CurrentIndex(), 0);
  EXPECT_EQ(w.FirstColumn + w.CursorColumn + w.CursorRow, 0);
}

TEST_F(PageWindowTest, ListWithoutRowsOrColumnsDrawsOnlyItsLabel) {
  for (auto [rows, columns] : {std::pair{0, 10}, std::pair{5, 0}}) {
    w.RowsPerColumn = rows;
    w.ColumnCount = columns;
    w.SelectedIndex = 7;
    w.CursorRow = 1;
    w.SetVisible(true);
    w.SetVisible(false);
    EXPECT_EQ(w.CurrentIndex(), 0);
    canvas.calls.clear();
    w.Draw();
    EXPECT_EQ(canvas.Only("text").size(), 1u) << rows << "×" << columns;
  }
}

}  // namespace
}  // namespace vn
