// One 8-bit surface of the display: copies with or without the transparent
// colour, colour fills, lines and outlines, lock and unlock, restore after a
// loss with a restore event, and the one-bit bitmap resources.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "player/common/geometry.h"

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

  // Colour fills without the drawing origin; a rectangle reaching outside the
  // surface (or an empty one) fills nothing.
  void FillRect(const TRect& rect, std::uint8_t colour);
  void Clear(std::uint8_t colour);

  // A line from (x, y) + DrawingOrigin: horizontal for `vertical` 0, vertical
  // for 1, nothing for any other value.
  void DrawLine(std::int32_t x, std::int32_t y, int vertical, std::int32_t length, std::uint8_t colour);
  // A one-pixel outline of `rect` (shifted by the drawing origin).
  void FrameRect(const TRect& rect, std::uint8_t colour);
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
  TVnDDSurface(TVnDirectDraw& owner, std::int32_t width, std::int32_t height, bool borrowed);

  // The display shows one surface's pixels through the other's: a flip swaps them.
  void SwapPixels(TVnDDSurface& other);
  // The display is gone: the surface keeps its size but nothing else.
  void Detach();
  const std::uint8_t* Row(std::int32_t y) const { return pixels_.data() + static_cast<std::ptrdiff_t>(y) * pitch_; }
  std::uint8_t* Row(std::int32_t y) { return pixels_.data() + static_cast<std::ptrdiff_t>(y) * pitch_; }
  // True when the rectangle is not empty and lies wholly on the surface.
  bool Contains(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) const;
  void Fill(const TRect& rect, std::uint8_t colour);

  TVnDirectDraw* owner_;
  std::int32_t width_;
  std::int32_t height_;
  std::int32_t pitch_ = 0;
  std::vector<std::uint8_t> pixels_;
  std::uint8_t colourKey_ = kTransparentIndex;
  bool borrowed_ = false;
  bool lost_ = false;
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
