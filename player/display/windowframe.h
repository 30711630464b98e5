// How a window's frame is made of colour fills: the background over the
// whole rectangle, then four bars and four corner squares that make a
// 4-pixel border of rounded corners one pixel inside the edge.
#pragma once

#include <array>

#include "player/common/geometry.h"

namespace vn {

struct WindowFramePart {
  TRect rect;
  bool border = false;  // else the background
};

// The parts in drawing order; for a frame of at least 8 × 8 pixels every
// part lies inside `frame` and is not empty.
inline std::array<WindowFramePart, 9> WindowFrameParts(const TRect& frame) {
  const std::int32_t x0 = frame.left, y0 = frame.top, w = frame.Width(), h = frame.Height();
  return {{
      {frame, false},
      {Bounds(x0 + 3, y0 + 1, w - 6, 4), true},
      {Bounds(x0 + 3, y0 + h - 5, w - 6, 4), true},
      {Bounds(x0 + 1, y0 + 3, 4, h - 6), true},
      {Bounds(x0 + w - 5, y0 + 3, 4, h - 6), true},
      {Bounds(x0 + 2, y0 + 2, 4, 4), true},
      {Bounds(x0 + 2, y0 + h - 6, 4, 4), true},
      {Bounds(x0 + w - 6, y0 + 2, 4, 4), true},
      {Bounds(x0 + w - 6, y0 + h - 6, 4, 4), true},
  }};
}

inline constexpr std::int32_t kSmallestWindowFrame = 8;

}  // namespace vn
