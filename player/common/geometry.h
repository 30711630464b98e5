// Points and rectangles of the screen. A rectangle is left, top, right,
// bottom with right and bottom exclusive, as every drawing call takes it.
#pragma once

#include <cstdint>

namespace vn {

struct TPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

struct TRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;

  constexpr std::int32_t Width() const { return right - left; }
  constexpr std::int32_t Height() const { return bottom - top; }
  constexpr bool operator==(const TRect&) const = default;
};

// The rectangle of `width` × `height` pixels whose top-left corner is (left, top).
constexpr TRect Bounds(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
  return {left, top, left + width, top + height};
}

}  // namespace vn
