/*
 * Draws on a row-major grid of one-byte colours. The shapes are plotted through Set, which drops
 * points outside the grid, so callers may draw partly off the edge; At reads such points as 0.
 * Recolour alone changes the stored pixels directly.
 */
#include "tools/demo/canvas.h"

namespace demo {

Canvas::Canvas(int width, int height, std::uint8_t background)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height), background) {}

void Canvas::Set(int x, int y, std::uint8_t colour) {
  if (x >= 0 && y >= 0 && x < width_ && y < height_) pixels_[static_cast<std::size_t>(y * width_ + x)] = colour;
}

std::uint8_t Canvas::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[static_cast<std::size_t>(y * width_ + x)];
}

void Canvas::Fill(int x, int y, int w, int h, std::uint8_t colour) {
  for (int j = y; j < y + h; ++j) {
    for (int i = x; i < x + w; ++i) Set(i, j, colour);
  }
}

void Canvas::Ellipse(int x, int y, int w, int h, std::uint8_t colour) {
  // Inside when ((2i + 1 - w) / w)² + ((2j + 1 - h) / h)² ≤ 1, in whole numbers.
  const long long ww = static_cast<long long>(w) * w, hh = static_cast<long long>(h) * h;
  // In a 4 × 4 box the limit is 256: the corner pixel has dx = dy = -3, which gives 288, and stays
  // out; its neighbour with dx = -1 gives 160 and is drawn.
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) {
      const long long dx = 2 * i + 1 - w, dy = 2 * j + 1 - h;
      if (dx * dx * hh + dy * dy * ww <= ww * hh) Set(x + i, y + j, colour);
    }
  }
}

void Canvas::Paste(const Canvas& other, int x, int y, int transparent) {
  for (int j = 0; j < other.height_; ++j) {
    for (int i = 0; i < other.width_; ++i) {
      const std::uint8_t c = other.At(i, j);
      // The default of -1 equals no byte value, so every pixel is copied.
      if (c != transparent) Set(x + i, y + j, c);
    }
  }
}

Canvas Canvas::Mirrored() const {
  Canvas m(width_, height_);
  for (int j = 0; j < height_; ++j) {
    for (int i = 0; i < width_; ++i) m.Set(width_ - 1 - i, j, At(i, j));
  }
  return m;
}

void Canvas::Recolour(std::uint8_t from, std::uint8_t to) {
  for (auto& p : pixels_) {
    if (p == from) p = to;
  }
}

void Canvas::Outline(std::uint8_t empty, std::uint8_t ink) {
  const Canvas before = *this;
  // Ink does not count as filled, so lines already drawn in it get no outline and repeating the
  // call adds nothing.
  auto filled = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < width_ && y < height_ && before.At(x, y) != empty && before.At(x, y) != ink;
  };
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      if (before.At(x, y) == empty && (filled(x - 1, y) || filled(x + 1, y) || filled(x, y - 1) || filled(x, y + 1))) {
        Set(x, y, ink);
      }
    }
  }
}

void Canvas::AppendPart(gamefolder::Bytes& out, int x, int y, int w, int h) const {
  for (int j = y; j < y + h; ++j) {
    // Points off the canvas add 0, so the output still grows by w × h bytes.
    for (int i = x; i < x + w; ++i) out.push_back(At(i, j));
  }
}

std::uint8_t Scatter(int x, int y, int seed) {
  // Unsigned arithmetic wraps, so large products and negative coordinates stay well defined.
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                    static_cast<std::uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<std::uint8_t>((h ^ (h >> 16)) & 0xFF);
}

}  // namespace demo
