/*
 * Keeps a copy of the screen that changes only where a frame's changed rectangles say so, while
 * the palette is replaced whole at each present. Index checks the coordinates and ColourAt goes
 * through it, so a colour is looked up in the palette shown last.
 */
#include "player/platform/memorypresenter.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "player/platform/sdlwindow.h"

namespace vn {

MemoryPresenter::MemoryPresenter() : pixels_(static_cast<std::size_t>(kScreenWidth) * kScreenHeight, 0) {}

void MemoryPresenter::Present(const PresentedFrame& frame) {
  // Only what the display says changed, as a window would be sent it: a part
  // it forgets stays as it was.
  for (const TRect& part : frame.changed) {
    for (int y = part.top; y < part.bottom; ++y) {
      // Each row is copied by itself because the frame's rows are pitch bytes apart and these are
      // kScreenWidth apart.
      std::memcpy(&pixels_[static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(part.left)],
                  frame.pixels + static_cast<std::ptrdiff_t>(y) * frame.pitch + part.left,
                  static_cast<std::size_t>(part.right - part.left));
    }
  }
  std::copy(frame.palette.begin(), frame.palette.end(), palette_.begin());
  ++presents_;
  // Runs last, so an observer already finds this frame's pixels, palette and count here.
  if (observer_) observer_(frame);
}

bool MemoryPresenter::Restore() {
  ++restores_;
  return restorable_;
}

std::uint8_t MemoryPresenter::Index(int x, int y) const {
  if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) throw std::out_of_range("pixel outside the screen");
  return pixels_[static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(x)];
}

MemoryPresenter::Colour MemoryPresenter::ColourAt(int x, int y) const {
  const PaletteEntry& e = palette_[Index(x, y)];
  return {e.red, e.green, e.blue};
}

}  // namespace vn
