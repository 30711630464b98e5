// One 8-bit surface of the display: copies with or without the transparent
// colour, colour fills, lines and outlines, lock and unlock, restore after a
// loss with a restore event, and the one-bit bitmap resources.
#pragma once

#include <cstdint>
#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "player/common/geometry.h"
#include "player/common/zeroedbytes.h"
#include "player/display/cellkeys.h"

namespace vn {

class TVnDirectDraw;

// Added to the target position of every picture copy and every line on any
// surface (fills ignore it). The scroll and shake effects move it and set it
// back to (0, 0).
extern TPoint DrawingOrigin;

// Index 10 (game colour 0) is every surface's transparent colour.
inline constexpr std::uint8_t kTransparentIndex = 10;

// What Lock hands out: the pixels of the whole surface, rows `pitch` bytes apart.
struct SurfaceDescription {
  std::uint8_t* pixels = nullptr;
  std::int32_t pitch = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
};

class TVnDDSurface {
 public:
  using RestoreEvent = std::function<void(TVnDDSurface&)>;

  // An off-screen surface of the display. A size it cannot hold (not positive,
  // or too large) leaves the surface without pixels: its copies fail and Lock
  // fails.
  TVnDDSurface(TVnDirectDraw& owner, std::int32_t width, std::int32_t height);
  virtual ~TVnDDSurface();
  TVnDDSurface(const TVnDDSurface&) = delete;
  TVnDDSurface& operator=(const TVnDDSurface&) = delete;

  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }
  // False when the surface could not be made or its display is gone.
  bool Exists() const { return !pixels_.empty(); }
  // The back buffer belongs to the primary's flip chain.
  bool Borrowed() const { return borrowed_; }

  // Fired after the surface was restored, so that the owner of its pixels can
  // redraw them.
  RestoreEvent OnRestore;

  // Copies `sourceRect` of `source` to (x, y) + DrawingOrigin, leaving out
  // source pixels of the source's colour key when `transparent`. A source
  // rectangle outside the source or a target outside this surface fails as a
  // whole and draws nothing.
  bool BltFastRect(std::int32_t x, std::int32_t y, const TVnDDSurface& source, const TRect& sourceRect,
                   bool transparent);
  bool BltFastAll(std::int32_t x, std::int32_t y, const TVnDDSurface& source, bool transparent);

  // Where one 16×16 cell of a BltCells comes from: its top-left corner on the
  // source, or a negative x for a cell that draws nothing.
  struct CellSource {
    std::int16_t x = -1;
    std::int16_t y = 0;
  };
  // Opaque 16×16 copies side by side: cell i goes to (x + 16 × (i mod
  // columns), y + 16 × (i div columns)) + DrawingOrigin. Each is drawn or left
  // out on its own exactly as one BltFastRect of it would be. A nonzero
  // `cellsKey` promises that cells at the same address under the same key
  // hold the same sources, so a map drawn again each frame is not compared
  // cell by cell; 0 says nothing.
  void BltCells(std::int32_t x, std::int32_t y, const TVnDDSurface& source, std::span<const CellSource> cells,
                int columns, std::uint64_t cellsKey = 0);

  // Colour fills without the drawing origin; a rectangle reaching outside the
  // surface (or an empty one) fills nothing.
  void FillRect(const TRect& rect, std::uint8_t colour);
  void Clear(std::uint8_t colour);

  // A line from (x, y) + DrawingOrigin: horizontal for `vertical` 0, vertical
  // for 1, nothing for any other value.
  void DrawLine(std::int32_t x, std::int32_t y, int vertical, std::int32_t length, std::uint8_t colour);
  // A one-pixel outline of `rect` (shifted by the drawing origin).
  void FrameRect(const TRect& rect, std::uint8_t colour);
  // A window's frame over `rect` (without the drawing origin) as one
  // drawing: its background and border as the fills of WindowFrameParts
  // (windowframe.h). False, with nothing drawn, unless the frame is at least
  // 8 × 8 and lies wholly on the surface.
  bool DrawWindowFrame(const TRect& rect, std::uint8_t background, std::uint8_t border);
  // Blanks everything of the 640×480 screen but the 608×352 view at (16, 16).
  void MaskViewBorders();

  bool Lock(SurfaceDescription& description);
  void Unlock();

  bool IsLost() const { return lost_; }
  // Restores a lost surface and fires OnRestore; false when it stays lost.
  bool Restore();

  void SetColorKey(std::uint8_t index) { colourKey_ = index; }

  // Writes the named bitmap resource at (x, y), without the drawing origin:
  // a set bit as index 25 and a clear one as 10, or the reverse when
  // `inverted`. Pixels that would fall outside the surface are left out.
  // Throws std::invalid_argument for a name the program has no resource of.
  void DrawBitmapResource(std::int32_t x, std::int32_t y, std::string_view name, bool inverted);

 private:
  friend class TVnDirectDraw;
  // The screen buffers keep a key per cell of what they show (cellkeys.h).
  TVnDDSurface(TVnDirectDraw& owner, std::int32_t width, std::int32_t height, bool borrowed, bool screen);

  // The display shows one surface's pixels through the other's: a flip swaps them.
  void SwapPixels(TVnDDSurface& other);
  // Writes a 16×16 two-tone picture of `source` at (x, y) without the drawing
  // origin, pixel by pixel as far as it lies on the surface: the transparent
  // colour as system black, any other as system white.
  void BltTwoTone(std::int32_t x, std::int32_t y, const TVnDDSurface& source, TRect sourceRect);
  // The display is gone: the surface keeps its size but nothing else.
  void Detach();
  const std::uint8_t* Row(std::int32_t y) const { return pixels_.data() + static_cast<std::ptrdiff_t>(y) * pitch_; }
  std::uint8_t* Row(std::int32_t y) { return pixels_.data() + static_cast<std::ptrdiff_t>(y) * pitch_; }
  // True when the rectangle is not empty and lies wholly on the surface.
  bool Contains(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) const;
  void Fill(const TRect& rect, std::uint8_t colour);

  // One character of a line of text: 16 rows, `pitch` apart, of 8 pixels a
  // byte of the character.
  struct Glyph {
    const std::uint8_t* pixels = nullptr;
    std::int32_t pitch = 0;
  };

  // One drawing, described well enough to be done later (surfacedrawing.cpp).
  struct Drawing {
    enum class Kind : std::uint8_t { kCopy, kKeyedCopy, kFill, kTwoTone, kCells, kBytes, kText, kFrame };
    // (The small fields first: a frame records dozens of drawings, and the
    // fewer bytes they take, the less of it is cold by the next frame.)
    Kind kind = Kind::kFill;
    std::uint8_t colour = 0;  // the fill colour, or the source's colour key
    std::uint8_t border = 0;  // kFrame: the border's colour (colour is the background's)
    std::uint8_t textSet = 0;  // kText: the colour set of its characters
    // kCells: sourceX and sourceY are where the first cell goes; the cells
    // given with the drawing (those of grid_ while it waits) lie `columns` a row.
    std::int32_t columns = 0;
    const TVnDDSurface* source = nullptr;
    TRect target;  // on this surface, wholly inside it
    // The source position of the target's top-left corner.
    std::int32_t sourceX = 0, sourceY = 0;
    // kBytes: the pixels of the target, rows `bytesPitch` apart, and a key of them.
    const std::uint8_t* bytes = nullptr;
    std::int32_t bytesPitch = 0;
    // kText: its characters (whole ones), side by side from the target's
    // left edge: those given with the drawing, or while it waits these of
    // Waiting::text.
    std::uint32_t firstByte = 0, byteCount = 0;
    // kText: the key of its characters' pixels; kCells: the caller's key of its cells.
    std::uint64_t bytesKey = 0;
  };
  // An opaque copy of `width` × `height` pixels from memory to (x, y) +
  // DrawingOrigin, failing as a whole like BltFastRect; `key` stands for the
  // pixels. They must stay as they are until this surface is next read
  // (FinishWaiting), as the copy may wait until then.
  bool BltBytes(std::int32_t x, std::int32_t y, const std::uint8_t* bytes, std::int32_t width, std::int32_t height,
                std::int32_t pitch, std::uint64_t key);
  // A line of text, whole characters of colour set `set`, at (x, y) +
  // DrawingOrigin, 8 pixels a byte wide and 16 high, as one opaque drawing,
  // failing as a whole like BltFastRect. `key` stands for the characters'
  // pixels. Their glyphs are looked up in the owner's caches only when the
  // pixels are written (the caches are read like the source of a copy).
  bool BltText(std::int32_t x, std::int32_t y, std::string_view text, int set, std::uint64_t key);
  // Draws, or for the back buffer records until its pixels are needed; only
  // the cells whose keys change are drawn.
  void Draw(const Drawing& drawing, std::span<const CellSource> cells = {}, std::string_view text = {});
  // Writes the pixels of `part` (inside the target) that `drawing` writes;
  // a kCells drawing writes only its cells that lie wholly in `part`.
  void Execute(const Drawing& drawing, const TRect& part, std::span<const CellSource> cells, std::string_view text);
  // Calls `each(surface)` for the surface whose pixels the drawing copies.
  // Text reads the display's glyph surfaces, which are marked instead.
  template <typename Each>
  void ForEachRead(const Drawing& drawing, Each each) const;
  // Forgets the drawings waiting without doing them.
  void DropWaiting();
  // Calls `each(cell, source)` for every cell of a kCells drawing that lies
  // on this surface and on its source, with its index in the cell keys.
  template <typename Each>
  void ForEachCell(const Drawing& drawing, std::span<const CellSource> cells, Each each) const;
  // What the drawing does to the keys of the cells it touches.
  CellWrite KeysOf(const Drawing& drawing) const;
  // Does the drawings waiting, where they change what the surface holds.
  void Materialize() const;
  bool HasWaiting() const { return waiting_ && !waiting_->drawings.empty(); }
  // Before the pixels of this surface are read: its own drawings waiting are done.
  void FinishWaiting() const;
  // Before they change: the back buffer's drawings waiting that read them are done.
  void BeforeChange() const;
  // True when the drawings on this surface go through its cell keys.
  bool Tracked() const;
  // The pixels changed in a way the keys do not follow.
  void Touched();
  // A key for everything this surface holds: the bytes of a small surface, a
  // key never used before for a large one. Cached until the next write.
  std::uint64_t ContentKey() const;

  TVnDirectDraw* owner_;
  std::int32_t width_;
  std::int32_t height_;
  std::int32_t pitch_ = 0;
  ZeroedBytes pixels_;
  std::uint8_t colourKey_ = kTransparentIndex;
  bool borrowed_ = false;
  bool lost_ = false;
  std::unique_ptr<CellKeys> cells_;  // the screen buffers only
  mutable std::uint64_t contentKey_ = 0;
  mutable bool contentStale_ = true;
  // The back buffer's drawings not done yet. Its keys stay those of its
  // pixels until the drawings are done.
  struct Waiting {
    std::vector<Drawing> drawings;
    // What they do to the cell keys: a CellWrite over each target, or the
    // cells of a grid (by the CellGrid's number).
    StepsKey steps;
    std::string text;  // of the kText drawings
    bool usesGrid = false;  // a kCells drawing waits, on the cells of grid_
  };
  mutable std::unique_ptr<Waiting> waiting_;
  // The keys that the drawings of a frame done here left, and the cells
  // whose keys they changed: a game that draws the same frame on the same
  // keys again (nothing moved) costs a comparison.
  struct Remembered {
    StepsKey steps;
    CellKeys before, after;
    std::array<bool, kKeyCellCount> changed{};
    bool any = false;
  };
  // The last few, the last used first: a frame that goes back and forth
  // between two looks (a blinking cursor) meets four of them, each look
  // drawn once over the other and then once over itself.
  static constexpr std::size_t kRememberedFrames = 4;
  mutable std::array<std::unique_ptr<Remembered>, kRememberedFrames> remembered_;
  // Sets the keys as the drawings waiting leave them; what they changed.
  const Remembered& ApplyWaitingKeys() const;
  // How many drawings waiting on the back buffer read this surface.
  mutable int readers_ = 0;
  // A glyph cache or the icons: any text waiting on the back buffer may read
  // it. Counting each line among the readers would cost three surfaces a
  // line; these change seldom, so whatever waits is done before they do.
  bool readByText_ = false;
  // The cell keys of the last BltCells drawn here, kept while the same cells
  // are drawn from the same source at the same place (a map drawn each frame).
  struct CellGrid {
    std::vector<CellSource> cells;
    // The caller's cells these were copied from, and the key it gave them.
    const CellSource* keyedCells = nullptr;
    std::uint64_t cellsKey = 0;
    const TVnDDSurface* source = nullptr;
    std::uint64_t sourceKey = 0;
    std::int32_t x = 0, y = 0, columns = 0;
    // The cells that are drawn: where their keys go, and the keys.
    std::vector<std::int16_t> screenCells;
    std::vector<std::uint64_t> keys;
    std::uint64_t number = 0;  // counts the grids made here
  };
  std::unique_ptr<CellGrid> grid_;
  // The keys of a kCells drawing's cells, from grid_ or made anew there.
  const CellGrid& GridOf(const Drawing& drawing, std::span<const CellSource> cells);
};

// Locks a surface for the life of the object.
class SurfaceLock {
 public:
  explicit SurfaceLock(TVnDDSurface& surface) : surface_(surface), locked_(surface.Lock(description_)) {}
  ~SurfaceLock() {
    if (locked_) surface_.Unlock();
  }
  SurfaceLock(const SurfaceLock&) = delete;
  SurfaceLock& operator=(const SurfaceLock&) = delete;

  explicit operator bool() const { return locked_; }
  std::uint8_t* Row(std::int32_t y) const { return description_.pixels + static_cast<std::ptrdiff_t>(y) * description_.pitch; }
  const SurfaceDescription& Description() const { return description_; }

 private:
  TVnDDSurface& surface_;
  SurfaceDescription description_;
  bool locked_;
};

}  // namespace vn
