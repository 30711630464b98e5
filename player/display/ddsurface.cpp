/*
 * Creates and releases surfaces, and reduces lines, outlines and masks to fills that are drawn
 * whole or not at all. Drawings on the back buffer may wait and read other surfaces later, so code
 * that changes or frees pixels directly calls BeforeChange first, while the old pixels are still
 * there. Touched then marks a change the cell keys cannot follow. Lock applies both around direct
 * access to the pixels, and DrawBitmapResource writes through such a lock.
 */
#include "player/display/ddsurface.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include "player/display/bitmapresources.h"
#include "player/display/directdraw.h"

namespace vn {

TPoint DrawingOrigin;

namespace {

// Larger than any surface the game makes; a size beyond it is refused like a
// surface the display cannot create.
constexpr std::int32_t kMaxSide = 8192;

constexpr std::uint8_t kResourceInk = 25;
constexpr std::uint8_t kResourceBackground = 10;

}  // namespace

TVnDDSurface::TVnDDSurface(TVnDirectDraw& owner, std::int32_t width, std::int32_t height)
    : TVnDDSurface(owner, width, height, false, false) {}

TVnDDSurface::TVnDDSurface(TVnDirectDraw& owner, std::int32_t width, std::int32_t height, bool borrowed, bool screen)
    : owner_(&owner), width_(width), height_(height), borrowed_(borrowed) {
  // A refused size leaves pixels_ empty, which is what Exists tests; the surface is still
  // registered with its owner.
  if (width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide) {
    pitch_ = (width + 3) & ~3;  // rows of whole 32-bit words, as a display's pitch often is
    pixels_ = ZeroedBytes(static_cast<std::size_t>(pitch_) * static_cast<std::size_t>(height));
  }
  // Cell keys are made only when the size matches the key grid exactly, as each key stands for one
  // whole cell.
  if (screen && width == kKeyCellColumns * kKeyCellSize && height == kKeyCellRows * kKeyCellSize) {
    cells_ = std::make_unique<CellKeys>();
    cells_->Forget(owner.keyCounter_);
  }
  owner_->AddSurface(this);
  // The pixels start as zeros; only the screen's cell keys need the clear.
  if (cells_) {
    Clear(0);
  } else {
    Touched();
  }
  SetColorKey(kTransparentIndex);
}

TVnDDSurface::~TVnDDSurface() {
  // Waiting drawings that read this surface must finish while its pixels exist; its own waiting
  // drawings are then dropped undone. After Detach there is no owner left to leave.
  BeforeChange();
  DropWaiting();
  if (owner_) owner_->RemoveSurface(this);
}

void TVnDDSurface::Detach() {
  BeforeChange();
  owner_ = nullptr;
  pixels_ = ZeroedBytes();
  pitch_ = 0;
}

// The cell keys travel with the pixels they describe, and so does the pitch. Width and height stay
// behind, so both surfaces must have the same size.
void TVnDDSurface::SwapPixels(TVnDDSurface& other) {
  pixels_.swap(other.pixels_);
  std::swap(pitch_, other.pitch_);
  cells_.swap(other.cells_);
}

// The 64-bit arguments let callers add an origin or a length without overflow. Right and bottom
// are exclusive, so a right edge equal to width_ still fits.
bool TVnDDSurface::Contains(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) const {
  return Exists() && left >= 0 && top >= 0 && left < right && top < bottom && right <= width_ && bottom <= height_;
}

bool TVnDDSurface::BltFastAll(std::int32_t x, std::int32_t y, const TVnDDSurface& source, bool transparent) {
  return BltFastRect(x, y, source, TRect{0, 0, source.width_, source.height_}, transparent);
}

void TVnDDSurface::FillRect(const TRect& rect, std::uint8_t colour) { Fill(rect, colour); }

void TVnDDSurface::Clear(std::uint8_t colour) {
  // With cell keys the clear goes through Fill, which keeps them in step; otherwise the whole
  // buffer is written, row padding included.
  if (cells_) {
    Fill({0, 0, width_, height_}, colour);
  } else if (Exists()) {
    BeforeChange();
    std::fill(pixels_.begin(), pixels_.end(), colour);
    Touched();
  }
}

void TVnDDSurface::DrawLine(std::int32_t x, std::int32_t y, int vertical, std::int32_t length, std::uint8_t colour) {
  const std::int64_t left = std::int64_t{x} + DrawingOrigin.x;
  const std::int64_t top = std::int64_t{y} + DrawingOrigin.y;
  std::int64_t right, bottom;
  if (vertical == 0) {
    right = left + length;
    bottom = top + 1;
  } else if (vertical == 1) {
    right = left + 1;
    bottom = top + length;
  } else {
    return;
  }
  // A line is never clipped: on a 640-wide surface, 50 pixels from x = 600 would end at 650, so
  // nothing is drawn. A length of 0 or less fails here too.
  if (!Contains(left, top, right, bottom)) return;
  Fill({static_cast<std::int32_t>(left), static_cast<std::int32_t>(top), static_cast<std::int32_t>(right),
        static_cast<std::int32_t>(bottom)},
       colour);
}

// Right and bottom are exclusive, so a rect from 10 to 20 has its edges at 10 and 19. Each side is
// tested on its own, so a rect partly off the surface keeps the sides that fit.
void TVnDDSurface::FrameRect(const TRect& rect, std::uint8_t colour) {
  const std::int32_t width = rect.right - rect.left;
  const std::int32_t height = rect.bottom - rect.top;
  DrawLine(rect.left, rect.top, 0, width, colour);
  DrawLine(rect.left, rect.bottom - 1, 0, width, colour);
  DrawLine(rect.left, rect.top, 1, height, colour);
  DrawLine(rect.right - 1, rect.top, 1, height, colour);
}

// The view ends at 16 + 608 = 624 and 16 + 352 = 368, where the right and bottom strips begin.
void TVnDDSurface::MaskViewBorders() {
  FillRect({0, 0, 16, 480}, 0);
  FillRect({624, 0, 640, 480}, 0);
  FillRect({16, 0, 624, 16}, 0);
  FillRect({16, 368, 624, 480}, 0);
}

bool TVnDDSurface::Lock(SurfaceDescription& description) {
  description = {};
  if (!Exists()) return false;
  // Drawings waiting on this surface must land before the caller writes, or they would later cover
  // the new pixels.
  FinishWaiting();
  BeforeChange();
  description = {pixels_.data(), pitch_, width_, height_};
  Touched();  // whatever is written through the lock
  return true;
}

// The caller may have written after Lock marked the change, so a content key cached in between
// must not be kept.
void TVnDDSurface::Unlock() { contentStale_ = true; }

bool TVnDDSurface::Restore() {
  if (!Exists()) return false;
  // The primary is the one the player sees: it is back only when the
  // presenter can show frames again.
  if (lost_ && owner_ && owner_->Primary() == this && !owner_->RestorePresenter()) return false;
  // Cleared before the event, so the handler finds the surface no longer lost. The event also
  // fires when the surface was not lost at all.
  lost_ = false;
  if (OnRestore) OnRestore(*this);
  return true;
}

void TVnDDSurface::DrawBitmapResource(std::int32_t x, std::int32_t y, std::string_view name, bool inverted) {
  // Looked up before the lock, so an unknown name throws with the pixels untouched, even on a
  // surface that has none.
  const BitmapResource* resource = FindBitmapResource(name);
  if (!resource) throw std::invalid_argument("no bitmap resource " + std::string(name));
  const std::uint8_t ink = inverted ? kResourceBackground : kResourceInk;
  const std::uint8_t background = inverted ? kResourceInk : kResourceBackground;
  SurfaceLock lock(*this);
  if (!lock) return;
  for (int row = 0; row < resource->height; ++row) {
    const std::int64_t ty = std::int64_t{y} + row;
    if (ty < 0 || ty >= height_) continue;
    for (int column = 0; column < resource->width; ++column) {
      const std::int64_t tx = std::int64_t{x} + column;
      if (tx < 0 || tx >= width_) continue;
      lock.Row(static_cast<std::int32_t>(ty))[tx] = resource->Bit(column, row) ? ink : background;
    }
  }
}

}  // namespace vn
