// Reading a surface's pixels in tests.
#pragma once

#include <cstdint>

#include "player/common/geometry.h"
#include "player/display/ddsurface.h"

namespace testsupport {

inline std::uint8_t PixelAt(vn::TVnDDSurface& s, int x, int y) {
  vn::SurfaceLock lock(s);
  return lock.Row(y)[x];
}

// How many pixels of `rect` on the surface hold `index`.
inline int CountPixels(vn::TVnDDSurface& s, vn::TRect rect, std::uint8_t index) {
  vn::SurfaceLock lock(s);
  int n = 0;
  for (int y = rect.top; y < rect.bottom; ++y) {
    for (int x = rect.left; x < rect.right; ++x) n += lock.Row(y)[x] == index;
  }
  return n;
}

}  // namespace testsupport
