// The drawings of a surface: copies, fills, two-tone copies and cells of a
// map, with the cell keys of the screen buffers (cellkeys.h). A drawing on the
// back buffer waits until its pixels are needed (a flip, a lock, a copy that
// reads them): by then later drawings may have covered it, and a cell whose
// key ends where it started is not drawn at all. A game that draws its whole
// frame again each time so costs only the cells that changed.
#include <algorithm>
#include <cstring>

#include "player/display/ddsurface.h"
#include "player/display/directdraw.h"
#include "player/display/windowframe.h"

namespace vn {

namespace {

// Surfaces up to this many bytes are keyed by their content (glyphs, icons),
// so that drawing the same glyph again gives the same cell keys.
constexpr std::size_t kKeyedByContent = 4096;

// Drawings beyond this many are done at once, so that a game that draws
// without ever flipping keeps no endless list.
constexpr std::size_t kMostWaiting = 4096;

// The kinds of drawing, in the keys of the cells they draw.
constexpr std::uint64_t kOpaqueCopy = 0x4F50415155453031u;
// Each kind mixes a constant of its own into its keys, which keeps a fill and a copy apart even
// when their other inputs agree.
constexpr std::uint64_t kKeyedCopy = 0x4B45594544303031u;
constexpr std::uint64_t kColourFill = 0x46494C4C30303031u;
constexpr std::uint64_t kTwoToneCopy = 0x54574F544F4E4531u;
constexpr std::uint64_t kBytesCopy = 0x4259544553303031u;
constexpr std::uint64_t kTextLine = 0x544558544C494E31u;
constexpr std::uint64_t kWindowFrame = 0x4652414D45303031u;
// Mixed with a newly raised keyCounter_, this gives a key for pixels that nothing else describes,
// so they are not taken for known ones.
constexpr std::uint64_t kUnknown = 0x554E4B4E4F574E31u;

}  // namespace

// Without tracking, Draw carries out each drawing at once and in full; keys and the waiting list
// are used only when this holds.
bool TVnDDSurface::Tracked() const { return cells_ && owner_ && !owner_->DrawsEverything(); }

// For pixels changed without going through the cell keys: neither the content key nor the cell
// keys describe them any longer.
void TVnDDSurface::Touched() {
  contentStale_ = true;
  if (cells_ && owner_) cells_->Forget(owner_->keyCounter_);
}

// Worked out only when asked for after a change. A small surface gets the same key again for the
// same bytes; a larger one takes the next counter value, so its key is new after a change even if
// the bytes come out equal.
std::uint64_t TVnDDSurface::ContentKey() const {
  if (contentStale_) {
    contentKey_ = pixels_.size() <= kKeyedByContent ? KeyOfBytes(pixels_, pitch_)
                                                     : MixKey(owner_ ? ++owner_->keyCounter_ : 0, kUnknown);
    contentStale_ = false;
  }
  return contentKey_;
}

void TVnDDSurface::FinishWaiting() const {
  if (HasWaiting()) Materialize();
}

// Must run before the pixels of this surface change. Drawings waiting on the back buffer hold a
// pointer to their source and read it later, so they are done first. readers_ counts those
// drawings; text drawings name no source, so surfaces that hold glyphs are caught by readByText_
// instead.
void TVnDDSurface::BeforeChange() const {
  if (!owner_ || !owner_->BackBuffer()) return;
  if (readers_ > 0 || (readByText_ && owner_->BackBuffer()->HasWaiting())) owner_->BackBuffer()->Materialize();
}

// Nothing is clipped: a copy that reaches off either surface is refused with false. The edges are
// worked out in 64 bits, so that a large x plus the origin cannot overflow before the test, and
// are narrowed only after it.
bool TVnDDSurface::BltFastRect(std::int32_t x, std::int32_t y, const TVnDDSurface& source, const TRect& sourceRect,
                               bool transparent) {
  const std::int64_t w = std::int64_t{sourceRect.right} - sourceRect.left;
  const std::int64_t h = std::int64_t{sourceRect.bottom} - sourceRect.top;
  const std::int64_t left = std::int64_t{x} + DrawingOrigin.x;
  const std::int64_t top = std::int64_t{y} + DrawingOrigin.y;
  if (!source.Contains(sourceRect.left, sourceRect.top, sourceRect.right, sourceRect.bottom) ||
      !Contains(left, top, left + w, top + h)) {
    return false;
  }
  Drawing d;
  d.kind = transparent ? Drawing::Kind::kKeyedCopy : Drawing::Kind::kCopy;
  d.colour = source.colourKey_;
  d.source = &source;
  d.target = {static_cast<std::int32_t>(left), static_cast<std::int32_t>(top), static_cast<std::int32_t>(left + w),
              static_cast<std::int32_t>(top + h)};
  d.sourceX = sourceRect.left;
  d.sourceY = sourceRect.top;
  Draw(d);
  return true;
}

// On a tracked back buffer only the pointer is kept, so the bytes must stay unchanged until the
// waiting drawings are done. The key must name the pixels: a cell whose key comes out the same is
// not drawn again.
bool TVnDDSurface::BltBytes(std::int32_t x, std::int32_t y, const std::uint8_t* bytes, std::int32_t width,
                            std::int32_t height, std::int32_t pitch, std::uint64_t key) {
  const std::int64_t left = std::int64_t{x} + DrawingOrigin.x;
  const std::int64_t top = std::int64_t{y} + DrawingOrigin.y;
  if (!Contains(left, top, left + width, top + height)) return false;
  Drawing d;
  d.kind = Drawing::Kind::kBytes;
  d.target = Bounds(static_cast<std::int32_t>(left), static_cast<std::int32_t>(top), width, height);
  d.bytes = bytes;
  d.bytesPitch = pitch;
  d.bytesKey = key;
  Draw(d);
  return true;
}

// Every byte is 8 pixels wide, so a double-byte character takes 16: 5 bytes make a line of 40
// pixels. Returns false for an empty text or one reaching off the surface, which lets PutText go
// on character by character.
bool TVnDDSurface::BltText(std::int32_t x, std::int32_t y, std::string_view text, int set, std::uint64_t key) {
  const std::int64_t left = std::int64_t{x} + DrawingOrigin.x;
  const std::int64_t top = std::int64_t{y} + DrawingOrigin.y;
  const std::int64_t width = static_cast<std::int64_t>(text.size()) * 8;
  if (text.empty() || !Contains(left, top, left + width, top + kKeyCellSize)) return false;
  Drawing d;
  d.kind = Drawing::Kind::kText;
  d.target = TRect{static_cast<std::int32_t>(left), static_cast<std::int32_t>(top),
                   static_cast<std::int32_t>(left + width), static_cast<std::int32_t>(top + kKeyCellSize)};
  d.bytesKey = key;
  d.byteCount = static_cast<std::uint32_t>(text.size());
  d.textSet = set == 0 ? 0 : 1;
  Draw(d, {}, text);
  return true;
}

// Takes the rectangle as it stands, without DrawingOrigin, as Fill and BltTwoTone do too.
bool TVnDDSurface::DrawWindowFrame(const TRect& rect, std::uint8_t background, std::uint8_t border) {
  if (rect.Width() < kSmallestWindowFrame || rect.Height() < kSmallestWindowFrame ||
      !Contains(rect.left, rect.top, rect.right, rect.bottom)) {
    return false;
  }
  Drawing d;
  d.kind = Drawing::Kind::kFrame;
  d.colour = background;
  d.border = border;
  d.target = rect;
  Draw(d);
  return true;
}

// The cells run row by row, `columns` to a row; one with a negative x is left out. A nonzero
// cellsKey is the caller's word that the same array under the same key holds the same cells; with
// 0 they are compared.
void TVnDDSurface::BltCells(std::int32_t x, std::int32_t y, const TVnDDSurface& source,
                            std::span<const CellSource> cells, int columns, std::uint64_t cellsKey) {
  if (columns <= 0 || cells.empty()) return;
  const std::int64_t left = std::int64_t{x} + DrawingOrigin.x, top = std::int64_t{y} + DrawingOrigin.y;
  // Rounded up, so that a last row that is not full counts: 41 cells in 40 columns are 2 rows.
  const auto rows = static_cast<std::int64_t>((cells.size() + static_cast<std::size_t>(columns) - 1) /
                                              static_cast<std::size_t>(columns));
  const TRect bounds{static_cast<std::int32_t>(std::clamp<std::int64_t>(left, 0, width_)),
                     static_cast<std::int32_t>(std::clamp<std::int64_t>(top, 0, height_)),
                     static_cast<std::int32_t>(std::clamp<std::int64_t>(left + columns * kKeyCellSize, 0, width_)),
                     static_cast<std::int32_t>(std::clamp<std::int64_t>(top + rows * kKeyCellSize, 0, height_))};
  // The grid is kept as whole screen cells, so it must start on a cell border, and its source must
  // not be a screen buffer, whose keys belong to its cells. Otherwise each cell is copied singly.
  if (!Tracked() || source.cells_ || left % kKeyCellSize != 0 || top % kKeyCellSize != 0 || !source.Exists() ||
      bounds.left >= bounds.right || bounds.top >= bounds.bottom) {
    // One copy after another, each drawn or left out on its own.
    for (std::size_t i = 0; i < cells.size(); ++i) {
      const CellSource from = cells[i];
      if (from.x < 0) continue;
      const auto column = static_cast<std::int32_t>(i % static_cast<std::size_t>(columns));
      const auto row = static_cast<std::int32_t>(i / static_cast<std::size_t>(columns));
      // Uses x and y rather than left and top, because BltFastRect adds DrawingOrigin itself; it
      // would otherwise count twice.
      BltFastRect(x + column * kKeyCellSize, y + row * kKeyCellSize, source,
                  Bounds(from.x, from.y, kKeyCellSize, kKeyCellSize), false);
    }
    return;
  }
  Drawing d;
  d.kind = Drawing::Kind::kCells;
  d.source = &source;
  d.target = bounds;
  // For a grid these two hold where its first cell lies on the target, not a place in the source.
  // They are not clamped like the bounds, so ForEachCell still counts from the true first cell
  // when the grid starts off the surface.
  d.sourceX = static_cast<std::int32_t>(left);
  d.sourceY = static_cast<std::int32_t>(top);
  d.columns = columns;
  d.bytesKey = cellsKey;
  Draw(d, cells);
}

// Clips to this surface where BltFastRect would refuse, but the source rectangle must still lie
// wholly in its surface.
void TVnDDSurface::BltTwoTone(std::int32_t x, std::int32_t y, const TVnDDSurface& source, TRect sourceRect) {
  if (!Exists() || !source.Contains(sourceRect.left, sourceRect.top, sourceRect.right, sourceRect.bottom)) return;
  const TRect target{std::max(x, 0), std::max(y, 0), std::min(x + sourceRect.Width(), width_),
                     std::min(y + sourceRect.Height(), height_)};
  if (target.left >= target.right || target.top >= target.bottom) return;
  Drawing d;
  d.kind = Drawing::Kind::kTwoTone;
  d.source = &source;
  d.target = target;
  // What is cut off at the left or top is skipped in the source as well: with x = -5 the target
  // starts at 0 and the source 5 pixels further in.
  d.sourceX = sourceRect.left + target.left - x;
  d.sourceY = sourceRect.top + target.top - y;
  Draw(d);
}

void TVnDDSurface::Fill(const TRect& rect, std::uint8_t colour) {
  if (!Contains(rect.left, rect.top, rect.right, rect.bottom)) return;
  Drawing d;
  d.kind = Drawing::Kind::kFill;
  d.colour = colour;
  d.target = rect;
  Draw(d);
}

// Calls `each` with the screen cell and the source place of every cell that lies wholly on both
// surfaces; empty ones and those reaching off either are passed over. Skipped cells still take up
// their place in the row.
template <typename Each>
void TVnDDSurface::ForEachCell(const Drawing& d, std::span<const CellSource> cells, Each each) const {
  const std::int32_t sourceRight = d.source->width_ - kKeyCellSize;
  const std::int32_t sourceBottom = d.source->height_ - kKeyCellSize;
  std::size_t i = 0;
  for (std::int32_t cellY = d.sourceY; i < cells.size(); cellY += kKeyCellSize) {
    for (std::int32_t column = 0, cellX = d.sourceX; column < d.columns && i < cells.size();
         ++column, ++i, cellX += kKeyCellSize) {
      const CellSource from = cells[i];
      if (from.x < 0 || from.x > sourceRight || from.y < 0 || from.y > sourceBottom) continue;
      if (cellX < 0 || cellY < 0 || cellX + kKeyCellSize > width_ || cellY + kKeyCellSize > height_) continue;
      each(cellY / kKeyCellSize * kKeyCellColumns + cellX / kKeyCellSize, from);
    }
  }
}

// Keeps the last grid with the key of each of its screen cells, so that an unchanged map costs a
// few comparisons. A change of the source's content, the position, the columns or the cells makes
// it anew.
const TVnDDSurface::CellGrid& TVnDDSurface::GridOf(const Drawing& d, std::span<const CellSource> cells) {
  if (!grid_) grid_ = std::make_unique<CellGrid>();
  CellGrid& g = *grid_;
  const std::uint64_t sourceKey = d.source->ContentKey();
  // The key counts only together with the same array address; two callers may use equal versions
  // for different cells.
  const bool sameKey = d.bytesKey != 0 && d.bytesKey == g.cellsKey && cells.data() == g.keyedCells;
  if (g.source == d.source && g.sourceKey == sourceKey && g.x == d.sourceX && g.y == d.sourceY &&
      g.columns == d.columns && g.cells.size() == cells.size() &&
      (sameKey || cells.data() == g.cells.data() ||
       std::memcmp(cells.data(), g.cells.data(), cells.size_bytes()) == 0)) {
    // Cells found equal by their bytes take over the new address and key, so the next call with
    // these can skip the byte comparison.
    g.keyedCells = cells.data();
    g.cellsKey = d.bytesKey;
    return g;
  }
  // A drawing waiting on these cells is done before they change.
  if (waiting_ && waiting_->usesGrid) Materialize();
  g.cells.assign(cells.begin(), cells.end());
  g.keyedCells = cells.data();
  g.cellsKey = d.bytesKey;
  g.source = d.source;
  g.sourceKey = sourceKey;
  g.x = d.sourceX;
  g.y = d.sourceY;
  g.columns = d.columns;
  g.screenCells.clear();
  g.keys.clear();
  // The waiting steps name a grid by this number, so a list of drawings with a remade grid does
  // not match a remembered one.
  ++g.number;
  const std::uint64_t what = KeysOf(d).what;
  ForEachCell(d, cells, [&](int cell, CellSource from) {
    g.screenCells.push_back(static_cast<std::int16_t>(cell));
    g.keys.push_back(MixKey(what, PackPoint(from.x, from.y)));
  });
  return g;
}

// The key names what is drawn, apart from its place. The first flag is false only for a keyed
// copy, which lets what is under it show through; the second is false only for a fill, whose
// pixels are the same everywhere. Cells of a map fall under the default, as opaque copies.
CellWrite TVnDDSurface::KeysOf(const Drawing& d) const {
  switch (d.kind) {
    case Drawing::Kind::kFill:
      return {MixKey(kColourFill, d.colour), true, false, 0, 0};
    case Drawing::Kind::kKeyedCopy:
      return {MixKey(MixKey(kKeyedCopy, d.colour), d.source->ContentKey()), false, true, d.sourceX, d.sourceY};
    case Drawing::Kind::kTwoTone:
      return {MixKey(kTwoToneCopy, d.source->ContentKey()), true, true, d.sourceX, d.sourceY};
    case Drawing::Kind::kBytes:
      return {MixKey(kBytesCopy, d.bytesKey), true, true, 0, 0};
    case Drawing::Kind::kText:
      return {MixKey(kTextLine, d.bytesKey), true, true, 0, 0};
    case Drawing::Kind::kFrame:
      // A pixel of a frame depends on its place in the frame, the frame's
      // size and the two colours.
      return {MixKey(MixKey(kWindowFrame, PackPoint(d.target.Width(), d.target.Height())),
                     static_cast<std::uint64_t>(d.colour) << 8 | d.border),
              true, true, 0, 0};
    default:
      return {MixKey(kOpaqueCopy, d.source->ContentKey()), true, true, d.sourceX, d.sourceY};
  }
}

template <typename Each>
void TVnDDSurface::ForEachRead(const Drawing& d, Each each) const {
  if (d.source) each(*d.source);
}

// Discards the drawings without carrying them out. Their sources must still get their reader
// counts back, or BeforeChange would go on taking them for being read.
void TVnDDSurface::DropWaiting() {
  if (!waiting_) return;
  for (const Drawing& d : waiting_->drawings) ForEachRead(d, [](const TVnDDSurface& s) { --s.readers_; });
  waiting_.reset();
}

// The way of every drawing: finish the sources, let waiting readers of this surface read it, then
// draw at once without keys, draw at once where keys differ, or join the back buffer's list.
void TVnDDSurface::Draw(const Drawing& d, std::span<const CellSource> cells, std::string_view text) {
  // What it reads must hold its pixels, and what reads this must have read it.
  ForEachRead(d, [this](const TVnDDSurface& s) {
    // A copy from this surface to itself is left to the Materialize below.
    if (&s != this) s.FinishWaiting();
  });
  BeforeChange();
  if (!Tracked()) {
    Execute(d, d.target, cells, text);
    if (!cells_) Touched();
    return;
  }
  const bool fromScreen = d.source && d.source->cells_;
  if (fromScreen || owner_->BackBuffer() != this) {
    // At once, on the pixels as they are: the primary, and copies from the
    // screen buffers, whose keys are those of cells of their own.
    Materialize();
    if (fromScreen) {
      // A whole cell copied from the start of another cell takes that cell's
      // key; anything else is new.
      const CellKeys* sourceCells = d.source == this ? nullptr : d.source->cells_.get();
      cells_->ApplyKeys(
          d.target,
          [&](std::uint64_t, std::int32_t cellX, std::int32_t cellY, bool whole) {
            // The place in the source that lands on this cell: with sourceX 32, target.left 0 and
            // cellX 16 it is 48, a cell border, so a whole cell can take over the key found there.
            const std::int32_t sx = d.sourceX + cellX - d.target.left, sy = d.sourceY + cellY - d.target.top;
            if (sourceCells && d.kind == Drawing::Kind::kCopy && whole && sx % kKeyCellSize == 0 &&
                sy % kKeyCellSize == 0) {
              return (*sourceCells)[sy / kKeyCellSize * kKeyCellColumns + sx / kKeyCellSize];
            }
            // Part of a cell, a shifted copy or a copy within one surface matches no single source
            // cell, so it gets a key not used before.
            return MixKey(++owner_->keyCounter_, kUnknown);
          },
          [&](const TRect& part) { Execute(d, part, cells, text); });
    } else if (d.kind == Drawing::Kind::kCells) {
      const CellGrid& grid = GridOf(d, cells);
      for (std::size_t i = 0; i < grid.keys.size(); ++i) {
        const int cell = grid.screenCells[i];
        // The cell already shows this picture, so neither its key nor its pixels are touched.
        if (cell < 0 || (*cells_)[cell] == grid.keys[i]) continue;
        cells_->Set(cell, grid.keys[i]);
        Execute(d, Bounds(cell % kKeyCellColumns * kKeyCellSize, cell / kKeyCellColumns * kKeyCellSize, kKeyCellSize,
                          kKeyCellSize),
                cells, text);
      }
    } else {
      cells_->Apply(d.target, KeysOf(d), [&](const TRect& part) { Execute(d, part, cells, text); });
    }
    return;
  }
  // The back buffer: keys and pixels later.
  const CellGrid* grid = d.kind == Drawing::Kind::kCells ? &GridOf(d, cells) : nullptr;  // may finish those waiting
  // Comes after GridOf, which may carry out the list: this drawing must not be in it while the old
  // grid is still in place.
  if (!waiting_) waiting_ = std::make_unique<Waiting>();
  Waiting& w = *waiting_;
  w.drawings.push_back(d);
  if (!text.empty()) {
    // An offset, not a pointer, since appending later texts may move the characters.
    w.drawings.back().firstByte = static_cast<std::uint32_t>(w.text.size());
    w.text.append(text);
  }
  // The grid's number stands for the keys of all its cells, which would be too many to put in a
  // step.
  w.steps.Add(grid ? CellWrite{} : KeysOf(d), d.target, grid ? grid->number : 0);
  w.usesGrid = w.usesGrid || grid;
  ForEachRead(d, [](const TVnDDSurface& s) { ++s.readers_; });
  if (w.drawings.size() >= kMostWaiting) Materialize();
}

// Brings the cell keys to where the waiting drawings leave them, without drawing, and tells which
// cells end up different. The same steps from the same keys give the same result, so a remembered
// one is copied instead of being worked out again.
const TVnDDSurface::Remembered& TVnDDSurface::ApplyWaitingKeys() const {
  const Waiting& w = *waiting_;
  const auto found = std::find_if(remembered_.begin(), remembered_.end(), [&](const auto& r) {
    return r && r->steps == w.steps && r->before == *cells_;
  });
  if (found != remembered_.end()) {
    // Moves the match to the front and keeps the order of the others, so the last entry is the one
    // unused for longest.
    std::rotate(remembered_.begin(), found, found + 1);
    const Remembered& r = *remembered_.front();
    if (r.any) *cells_ = r.after;  // else they are the same
    return r;
  }
  // The one used longest ago makes way.
  std::rotate(remembered_.begin(), remembered_.end() - 1, remembered_.end());
  if (!remembered_.front()) remembered_.front() = std::make_unique<Remembered>();
  Remembered& r = *remembered_.front();
  r.before = *cells_;
  // The sources read have not changed since the drawings were made (they
  // were done before any could), so their keys are those the steps were of.
  for (const Drawing& d : w.drawings) {
    if (d.kind != Drawing::Kind::kCells) {
      cells_->Update(d.target, KeysOf(d));
      continue;
    }
    // One grid serves every waiting drawing of cells, because GridOf finishes the list before it
    // changes the grid.
    for (std::size_t i = 0; i < grid_->keys.size(); ++i) cells_->Set(grid_->screenCells[i], grid_->keys[i]);
  }
  // Compared only after the last drawing: a cell that went from key A to B and back to A counts as
  // unchanged and is not drawn.
  r.after = *cells_;
  r.steps = w.steps;
  r.any = false;
  for (int row = 0; row < kKeyCellRows; ++row) {
    const std::uint64_t* now = &r.after.All()[static_cast<std::size_t>(row * kKeyCellColumns)];
    const std::uint64_t* was = &r.before.All()[static_cast<std::size_t>(row * kKeyCellColumns)];
    bool* line = &r.changed[static_cast<std::size_t>(row * kKeyCellColumns)];
    // Most work is saved a row at a time: an equal row needs no look at its single cells.
    if (std::memcmp(now, was, kKeyCellColumns * sizeof(std::uint64_t)) == 0) {
      std::fill(line, line + kKeyCellColumns, false);
      continue;
    }
    r.any = true;
    for (int column = 0; column < kKeyCellColumns; ++column) line[column] = now[column] != was[column];
  }
  return r;
}

// Updates the keys first, then carries out the drawings in their old order, each only within cells
// whose key changed. It is const, with a cast, because reading the pixels of a const surface also
// needs them finished.
void TVnDDSurface::Materialize() const {
  if (!HasWaiting()) return;
  auto& self = const_cast<TVnDDSurface&>(*this);
  Waiting& w = *waiting_;
  const Remembered& r = ApplyWaitingKeys();
  const std::array<bool, kKeyCellCount>& redraw = r.changed;
  const bool any = r.any;
  for (const Drawing& d : w.drawings) {
    // Comes before the test of `any`, so that the sources are released even when no cell needs
    // drawing.
    ForEachRead(d, [](const TVnDDSurface& s) { --s.readers_; });
    if (!any) continue;
    // Uses the copy in the grid; the caller's array may have changed since the drawing was made.
    const std::span<const CellSource> cells =
        d.kind == Drawing::Kind::kCells ? std::span<const CellSource>(grid_->cells) : std::span<const CellSource>();
    const std::string_view text = std::string_view(w.text).substr(d.firstByte, d.byteCount);
    if (d.kind == Drawing::Kind::kCells) {
      const int firstColumn = d.target.left / kKeyCellSize, endColumn = d.target.right / kKeyCellSize;
      for (int row = d.target.top / kKeyCellSize; row < d.target.bottom / kKeyCellSize; ++row) {
        const bool* line = &redraw[static_cast<std::size_t>(row * kKeyCellColumns)];
        for (int column = firstColumn; column < endColumn; ++column) {
          if (!line[column]) continue;
          self.Execute(d, Bounds(column * kKeyCellSize, row * kKeyCellSize, kKeyCellSize, kKeyCellSize), cells, text);
        }
      }
      continue;
    }
    const TRect& t = d.target;
    // The bottom edge is exclusive, hence the - 1: with cells of 16, a target from 10 to 32 covers
    // rows 0 and 1, drawn as 10 to 16 and 16 to 32.
    for (int row = t.top / kKeyCellSize; row <= (t.bottom - 1) / kKeyCellSize; ++row) {
      const std::int32_t top = std::max(t.top, row * kKeyCellSize);
      const std::int32_t bottom = std::min(t.bottom, (row + 1) * kKeyCellSize);
      const int last = (t.right - 1) / kKeyCellSize;
      // Neighbouring changed cells are joined into one piece: for a target from 10 to 70 with
      // columns 1 and 2 changed, a single call draws 16 to 48.
      for (int column = t.left / kKeyCellSize; column <= last;) {
        if (!redraw[static_cast<std::size_t>(row * kKeyCellColumns + column)]) {
          ++column;
          continue;
        }
        int end = column + 1;
        while (end <= last && redraw[static_cast<std::size_t>(row * kKeyCellColumns + end)]) ++end;
        self.Execute(d,
                     TRect{std::max(t.left, column * kKeyCellSize), top, std::min(t.right, end * kKeyCellSize), bottom},
                     cells, text);
        column = end;
      }
    }
  }
  // Emptied rather than released, so the same Waiting object takes the next drawings.
  w.drawings.clear();
  w.steps = {};
  w.text.clear();
  w.usesGrid = false;
}

}  // namespace vn
