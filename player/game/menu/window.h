// The window classes: boxes drawn over the game picture on a grid of 8 × 8
// pixel cells (80 × 50 over the 640 × 400 game area). A window is hidden or
// visible; visible windows stand in their window list (windowcontrol.h),
// which draws them back to front in every frame that shows windows.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vn {

class TVnWindowCanvas;
class TVnWindowControl;

inline constexpr int kCellSize = 8;      // pixels per cell, both ways
inline constexpr int kLineCells = 3;     // text lines are 3 cells apart
inline constexpr int kColumnCells = 28;  // page columns are 28 cells apart

// A window's rectangle in cells; right and bottom are exclusive.
struct CellRect {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Right = 0;
  std::int32_t Bottom = 0;
  bool operator==(const CellRect&) const = default;
};

// Splits a text at its line feeds as the windows take their lines: a line
// feed ends a line, so a final one adds no empty line ("" gives no lines,
// four line feeds four empty lines). Shift-JIS trail bytes are never 0x0A.
std::vector<std::string> SplitLines(std::string_view text);

class TVnWindow {
 public:
  using WindowEvent = std::function<void(TVnWindow&)>;

  // A hidden window with a zero rectangle; `owner` lists it while it is visible.
  explicit TVnWindow(TVnWindowControl& owner);
  // Hides the window, so a deleted window never stays in the list.
  virtual ~TVnWindow();
  TVnWindow(const TVnWindow&) = delete;
  TVnWindow& operator=(const TVnWindow&) = delete;

  // Nothing when the window already is so. Showing calls DoShow and puts the
  // window in front of all others; hiding calls DoHide and takes it out.
  void SetVisible(bool show);
  // Shows a hidden window; moves a visible one to the front without DoShow,
  // so it keeps its cursor.
  void BringToFront();
  bool Visible() const { return visible_; }

  virtual void DoShow();
  virtual void DoHide();
  // The frame: a filled background with a 4-pixel border of rounded corners
  // one pixel inside the edge.
  virtual void Draw();

  TVnWindowControl& Owner() const { return *owner_; }
  void SetArea(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    Area = {left, top, right, bottom};
  }

  CellRect Area;
  // Called by DoShow / DoHide when set.
  WindowEvent OnShow;
  WindowEvent OnHide;

 protected:
  TVnWindowCanvas& Canvas() const;

 private:
  friend class TVnWindowControl;  // HideAll clears the flag itself

  TVnWindowControl* owner_;
  bool visible_ = false;
};

// A window with a text origin and text and mark output relative to it.
class TVnDrawWindow : public TVnWindow {
 public:
  using TVnWindow::TVnWindow;

  // `text` at cell (Left + MarginX + column, Top + MarginY + row); column and
  // row may be negative (labels above or left of the text).
  void WriteText(int column, int row, std::uint8_t colourSet, std::string_view text);
  // The skull mark of a fallen character, at cell column Left + MarginX +
  // column and 3 rows below Top + row, whatever MarginY is.
  void DrawMark(int column, int row, std::uint8_t colourSet);

  std::int32_t MarginX = 2;  // cells from Left to the text origin
  std::int32_t MarginY = 3;  // cells from Top to the text origin
};

// Text lines drawn one per line, 3 cells apart, the first 3 cells below Top.
class TVnTextWindow : public TVnDrawWindow {
 public:
  using TVnDrawWindow::TVnDrawWindow;

  void Draw() override;
  // The lines from one text with line feeds between the entries.
  void SetText(std::string_view text) { Lines = SplitLines(text); }

  std::vector<std::string> Lines;  // Shift-JIS
};

// A text window with a line cursor, the arrow left of the text.
class TVnSelectWindow : public TVnTextWindow {
 public:
  explicit TVnSelectWindow(TVnWindowControl& owner);

  void Draw() override;
  // Puts the cursor on line 0 unless KeepCursor.
  void DoShow() override;
  // The number of lines the cursor moves over.
  int LineCount() const { return static_cast<int>(Lines.size()); }

  std::int32_t Cursor = 0;
  bool KeepCursor = false;
  bool CursorVisible = true;  // the blink state
  // Whether キャンセル ends the choice; otherwise it only puts the cursor on line 0.
  bool Cancelable = true;
  // Set by a choice that ended without a completed choice, for the task below.
  bool SubCancelled = false;

 protected:
  // The arrow at the cursor's line, when CursorVisible.
  void DrawCursor();
};

// A paged grid of entries: RowsPerColumn entries a column, ColumnCount
// columns in all, VisibleColumns of them side by side from FirstColumn, and
// a page label above. The columns wrap around.
class TVnPageWindow : public TVnDrawWindow {
 public:
  using TVnDrawWindow::TVnDrawWindow;

  void Draw() override;
  // Reopens the list on the last confirmed entry: its column leftmost.
  void DoShow() override;
  // The text of entry `index` (0 .. EntryCount() - 1).
  virtual std::string GetItemText(int index) const = 0;
  // Refills the entries from the game data.
  virtual void Rebuild() = 0;

  // The entry index under the cursor; 0 while the list has no entries.
  int CurrentIndex() const;
  void ConfirmSelection() { SelectedIndex = CurrentIndex(); }
  // The first page, top left.
  void ResetCursor();
  // RowsPerColumn × ColumnCount, or 0 when either is not positive.
  int EntryCount() const;
  // "← Page", FirstColumn + 1 in two places, " →".
  std::string PageLabel() const;

  // Where a list stands and how its entries lie, in cells.
  struct Layout {
    std::int32_t left, top, right, bottom;
    std::int32_t labelX, marginX, marginY;
    std::int32_t columnCount, visibleColumns, rowsPerColumn;
  };
  void Arrange(const Layout& layout) {
    SetArea(layout.left, layout.top, layout.right, layout.bottom);
    LabelX = layout.labelX;
    MarginX = layout.marginX;
    MarginY = layout.marginY;
    ColumnCount = layout.columnCount;
    VisibleColumns = layout.visibleColumns;
    RowsPerColumn = layout.rowsPerColumn;
  }

  bool CursorVisible = false;
  std::int32_t CursorColumn = 0;  // the visible column under the cursor
  std::int32_t CursorRow = 0;
  std::int32_t VisibleColumns = 10;
  std::int32_t RowsPerColumn = 1;
  std::int32_t FirstColumn = 0;  // the column shown leftmost
  std::int32_t ColumnCount = 0;
  std::int32_t LabelX = 0;  // the label's column, relative to the text origin
  std::int32_t SelectedIndex = 0;
  bool ListCancelled = false;  // the battle's list choice was cancelled

 private:
  // The entry shown at row `row` of column `column`, wrapping past the last
  // column to the first; EntryCount() must be positive.
  int EntryAt(std::int64_t column, std::int64_t row) const;
};

}  // namespace vn
