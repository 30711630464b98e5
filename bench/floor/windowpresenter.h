// Shows the 8-bit frame in the window through SDL's software path to the
// window surface, as the player does on a machine without a GPU: what changed
// is converted through the palette into the surface (scaled by whole factors
// and centred) and only those rectangles are sent to the screen.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

#include "bench/floor/scene.h"

namespace varnelfloor {

class WindowPresenter {
 public:
  WindowPresenter(SDL_Window* window, const Palette& palette);

  // Converts and presents the rectangles; the whole frame when the window's
  // surface is new or was resized. False when SDL refused.
  bool Present(const std::vector<std::uint8_t>& pixels, const std::vector<Rect>& changed);
  // The next present shows the whole frame (the window was exposed or resized).
  void Invalidate() { surface_ = nullptr; }

  long Presents() const { return presents_; }

 private:
  bool Attach();
  void Convert(const std::vector<std::uint8_t>& pixels, const Rect& r);

  SDL_Window* window_;
  const Palette& palette_;
  SDL_Surface* surface_ = nullptr;
  int scale_ = 1;
  int left_ = 0, top_ = 0;
  std::array<std::uint32_t, 256> colours_{};
  std::vector<SDL_Rect> rects_;
  long presents_ = 0;
};

}  // namespace varnelfloor
