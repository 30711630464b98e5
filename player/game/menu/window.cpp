/*
 * Draws the menu windows and keeps their place in the owner's list of visible windows. SetVisible
 * joins or leaves that list, running DoShow or DoHide just before. Positions are counted in cells
 * and become pixels only when handed to the owner's canvas. A derived Draw calls its base first,
 * so the frame lies under the text and the cursor comes last. The paged list treats its entries as
 * a ring, filled column by column.
 */
#include "player/game/menu/window.h"

#include "player/common/geometry.h"
#include "player/common/helpers.h"
#include "player/game/menu/windowcanvas.h"
#include "player/game/menu/windowcontrol.h"
#include "player/platform/sjis.h"

namespace vn {

namespace {

// Game colour 0, the windows' background, and game colour 15, their border.
constexpr std::uint8_t kBackgroundIndex = 10;
constexpr std::uint8_t kBorderIndex = 25;

// The arrow stands 16 pixels left of the text origin.
constexpr int kArrowWidth = 16;

// a mod n in 0 .. n - 1 for n > 0, also for a negative a.
std::int64_t WrapIndex(std::int64_t a, std::int64_t n) {
  // The remainder takes the sign of a: -1 % 50 is -1, which becomes 49.
  const std::int64_t r = a % n;
  return r < 0 ? r + n : r;
}

}  // namespace

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  // Empty text gives no lines, and a final line feed adds none: "a\n" is one line, "a\n\nb" is
  // three.
  while (!text.empty()) {
    const std::size_t feed = text.find('\n');
    if (feed == std::string_view::npos) {
      lines.emplace_back(text);
      break;
    }
    lines.emplace_back(text.substr(0, feed));
    text.remove_prefix(feed + 1);
  }
  return lines;
}

TVnWindow::TVnWindow(TVnWindowControl& owner) : owner_(&owner) {}

// Takes a window that is still visible off the list, so the owner must outlive it. Derived parts
// are already gone here, so the base DoHide runs.
TVnWindow::~TVnWindow() { SetVisible(false); }

void TVnWindow::SetVisible(bool show) {
  // A repeated call does nothing, so a window is not appended twice and the hooks run once per
  // change.
  if (show == visible_) return;
  visible_ = show;
  if (show) {
    DoShow();
    owner_->Append(this);
  } else {
    DoHide();
    owner_->Remove(this);
  }
}

void TVnWindow::BringToFront() {
  // A visible window is only moved; DoShow does not run again, so its cursor stays put.
  if (visible_) {
    owner_->MoveToFront(this);
  } else {
    SetVisible(true);
  }
}

void TVnWindow::DoShow() {
  if (OnShow) OnShow(*this);
}

void TVnWindow::DoHide() {
  if (OnHide) OnHide(*this);
}

TVnWindowCanvas& TVnWindow::Canvas() const { return owner_->Canvas(); }

void TVnWindow::Draw() {
  Canvas().DrawWindowFrame(Bounds(Area.Left * kCellSize, Area.Top * kCellSize, (Area.Right - Area.Left) * kCellSize,
                                  (Area.Bottom - Area.Top) * kCellSize),
                           kBackgroundIndex, kBorderIndex);
}

void TVnDrawWindow::WriteText(int column, int row, std::uint8_t colourSet, std::string_view text) {
  Canvas().PutText((Area.Left + MarginX + column) * kCellSize, (Area.Top + MarginY + row) * kCellSize, text,
                   colourSet);
}

void TVnDrawWindow::DrawMark(int column, int row, std::uint8_t colourSet) {
  // MarginY is left out here, unlike in WriteText: row 0 stands kLineCells below the window's top
  // edge.
  Canvas().DrawSkullIcon((Area.Left + MarginX + column) * kCellSize,
                         (Area.Top + row) * kCellSize + kLineCells * kCellSize, colourSet);
}

void TVnTextWindow::Draw() {
  TVnDrawWindow::Draw();
  const int x = (Area.Left + MarginX) * kCellSize;
  // The first line stands 3 rows down whatever MarginY is.
  for (std::size_t i = 0; i < Lines.size(); ++i) {
    const int y = (Area.Top + kLineCells * static_cast<int>(i)) * kCellSize + kLineCells * kCellSize;
    Canvas().PutText(x, y, Lines[i], 0);
  }
}

TVnSelectWindow::TVnSelectWindow(TVnWindowControl& owner) : TVnTextWindow(owner) { MarginX = 4; }

void TVnSelectWindow::Draw() {
  TVnTextWindow::Draw();
  DrawCursor();
}

void TVnSelectWindow::DrawCursor() {
  if (!CursorVisible) return;
  // The arrow counts from MarginY but the text lines do not, so both start at the same height only
  // while MarginY equals kLineCells.
  Canvas().DrawCursorArrow((Area.Left + MarginX) * kCellSize - kArrowWidth,
                           (Area.Top + MarginY + kLineCells * Cursor) * kCellSize);
}

void TVnSelectWindow::DoShow() {
  // Set before the base runs OnShow, so that hook can still place the cursor elsewhere.
  if (!KeepCursor) Cursor = 0;
  TVnTextWindow::DoShow();
}

int TVnPageWindow::EntryCount() const {
  if (RowsPerColumn <= 0 || ColumnCount <= 0) return 0;
  return RowsPerColumn * ColumnCount;
}

int TVnPageWindow::EntryAt(std::int64_t column, std::int64_t row) const {
  // With 10 rows and 5 columns, column 5, row 2 is 52 and wraps to entry 2. EntryCount must not be
  // 0 here, which callers check first.
  return static_cast<int>(WrapIndex(column * RowsPerColumn + row, EntryCount()));
}

int TVnPageWindow::CurrentIndex() const {
  if (EntryCount() == 0) return 0;
  return EntryAt(static_cast<std::int64_t>(FirstColumn) + CursorColumn, CursorRow);
}

void TVnPageWindow::ResetCursor() {
  FirstColumn = 0;
  CursorColumn = 0;
  CursorRow = 0;
}

std::string TVnPageWindow::PageLabel() const {
  static const std::string left = Sjis("← Page");
  static const std::string right = Sjis(" →");
  return left + FormatNumber(FirstColumn + 1, 2) + right;
}

void TVnPageWindow::Draw() {
  TVnDrawWindow::Draw();
  // The negative row puts the label above the first row of entries.
  WriteText(LabelX, -kLineCells, 0, PageLabel());
  if (EntryCount() > 0) {
    for (int c = 0; c < VisibleColumns; ++c) {
      for (int r = 0; r < RowsPerColumn; ++r) {
        // Columns past the last one continue with the first, so a scrolled view has no gap.
        WriteText(kColumnCells * c, kLineCells * r, 0,
                  GetItemText(EntryAt(static_cast<std::int64_t>(FirstColumn) + c, r)));
      }
    }
  }
  if (CursorVisible) {
    Canvas().DrawCursorArrow((Area.Left + MarginX + kColumnCells * CursorColumn) * kCellSize - kArrowWidth,
                             (Area.Top + MarginY + kLineCells * CursorRow) * kCellSize);
  }
}

void TVnPageWindow::DoShow() {
  // A list without rows keeps its place rather than divide by zero.
  if (RowsPerColumn > 0) {
    // Reopens on the confirmed entry: index 23 with 10 rows gives first column 2 and row 3.
    FirstColumn = SelectedIndex / RowsPerColumn;
    CursorColumn = 0;
    CursorRow = SelectedIndex % RowsPerColumn;
  }
  TVnDrawWindow::DoShow();
}

}  // namespace vn
