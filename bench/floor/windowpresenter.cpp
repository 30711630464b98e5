/*
 * Turns the 8-bit frame into 32-bit pixels in SDL's window surface and sends the changed parts to
 * the screen. Present fetches the surface through Attach whenever it has none, which is so at
 * first and after Invalidate, and then draws the whole frame instead of the given rectangles.
 * Attach fixes the scale, the offsets and the colour table that Convert and Present share, so it
 * must succeed before either uses them.
 */
#include "bench/floor/windowpresenter.h"

#include <algorithm>
#include <cstring>

namespace varnelfloor {

WindowPresenter::WindowPresenter(SDL_Window* window, const Palette& palette) : window_(window), palette_(palette) {}

bool WindowPresenter::Attach() {
  surface_ = SDL_GetWindowSurface(window_);
  if (!surface_ || surface_->format->BytesPerPixel != 4 || surface_->w < kWidth || surface_->h < kHeight) {
    // The floor keeps to the path the player takes on a screen at least as
    // large as the game; anything else is not what is being measured.
    surface_ = nullptr;
    return false;
  }
  // The largest whole factor that fits both ways: 1920×1080 gives min(3, 2) = 2, with margins of
  // 320 and 60.
  scale_ = std::min(surface_->w / kWidth, surface_->h / kHeight);
  left_ = (surface_->w - kWidth * scale_) / 2;
  top_ = (surface_->h - kHeight * scale_) / 2;
  for (std::size_t i = 0; i < 256; ++i) {
    colours_[i] = SDL_MapRGB(surface_->format, palette_[i].red, palette_[i].green, palette_[i].blue);
  }
  // Convert never writes the margins, so they are blackened here, once per surface.
  SDL_FillRect(surface_, nullptr, SDL_MapRGB(surface_->format, 0, 0, 0));
  return true;
}

void WindowPresenter::Convert(const std::vector<std::uint8_t>& pixels, const Rect& r) {
  auto* base = static_cast<std::uint8_t*>(surface_->pixels);
  const int width = (r.right - r.left) * scale_;
  for (int y = r.top; y < r.bottom; ++y) {
    const std::uint8_t* from = pixels.data() + static_cast<std::ptrdiff_t>(y) * kWidth;
    std::uint8_t* row = base + static_cast<std::ptrdiff_t>(top_ + y * scale_) * surface_->pitch + (left_ + r.left * scale_) * 4;
    auto* to = reinterpret_cast<std::uint32_t*>(row);
    if (scale_ == 1) {
      for (int x = r.left; x < r.right; ++x) *to++ = colours_[from[x]];
    } else {
      for (int x = r.left; x < r.right; ++x) to = std::fill_n(to, scale_, colours_[from[x]]);
    }
    // Only the first row of each scaled group is looked up in the palette; the others are copies
    // of it.
    for (int k = 1; k < scale_; ++k) std::memcpy(row + k * surface_->pitch, row, static_cast<std::size_t>(width) * 4);
  }
}

bool WindowPresenter::Present(const std::vector<std::uint8_t>& pixels, const std::vector<Rect>& changed) {
  bool whole = false;
  if (!surface_) {
    if (!Attach()) return false;
    whole = true;
  }
  static const std::vector<Rect> kWhole{{0, 0, kWidth, kHeight}};
  const std::vector<Rect>& rects = whole ? kWhole : changed;
  // A frame without changes touches neither the surface nor the count of presents.
  if (rects.empty()) return true;
  if (SDL_MUSTLOCK(surface_) && SDL_LockSurface(surface_) != 0) return false;
  for (const Rect& r : rects) Convert(pixels, r);
  if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
  ++presents_;
  if (whole) return SDL_UpdateWindowSurface(window_) == 0;
  rects_.clear();
  for (const Rect& r : rects) {
    rects_.push_back({left_ + r.left * scale_, top_ + r.top * scale_, (r.right - r.left) * scale_,
                      (r.bottom - r.top) * scale_});
  }
  return SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size())) == 0;
}

}  // namespace varnelfloor
