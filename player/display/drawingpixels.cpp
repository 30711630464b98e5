// The pixels of one drawing, within a part of its target: what the waiting
// drawings of the back buffer come to once their cells are known to change,
// and what every other surface does at once (surfacedrawing.cpp).
#include <algorithm>
#include <cstring>
#include <vector>

#include "player/display/ddsurface.h"
#include "player/display/directdraw.h"
#include "player/display/kanjitable.h"
#include "player/display/windowframe.h"

namespace vn {

namespace {

constexpr std::uint8_t kSystemBlack = 0;
constexpr std::uint8_t kSystemWhite = 255;

// One row of a transparent copy; the rows never overlap (a copy within one
// surface reads from a copy), which lets the compiler use vector instructions.
// Blocks of 16 have a fixed count, which the compiler turns into vector
// instructions at the usual optimisation level.
void CopyKeyed(std::uint8_t* __restrict dst, const std::uint8_t* __restrict src, std::size_t n, std::uint8_t key) {
  constexpr std::size_t kBlock = 16;
  std::size_t i = 0;
  for (; i + kBlock <= n; i += kBlock) {
    for (std::size_t k = 0; k < kBlock; ++k) dst[i + k] = src[i + k] == key ? dst[i + k] : src[i + k];
  }
  for (; i < n; ++i) dst[i] = src[i] == key ? dst[i] : src[i];
}

}  // namespace

void TVnDDSurface::Execute(const Drawing& d, const TRect& part, std::span<const CellSource> cells,
                           std::string_view text) {
  const auto fill = [this](const TRect& r, std::uint8_t colour) {
    for (std::int32_t y = r.top; y < r.bottom; ++y) {
      std::memset(Row(y) + r.left, colour, static_cast<std::size_t>(r.right - r.left));
    }
  };
  if (d.kind == Drawing::Kind::kFill) {
    fill(part, d.colour);
    return;
  }
  if (d.kind == Drawing::Kind::kFrame) {
    for (const WindowFramePart& p : WindowFrameParts(d.target)) {
      const TRect r{std::max(p.rect.left, part.left), std::max(p.rect.top, part.top),
                    std::min(p.rect.right, part.right), std::min(p.rect.bottom, part.bottom)};
      if (r.left < r.right && r.top < r.bottom) fill(r, p.border ? d.border : d.colour);
    }
    return;
  }
  if (d.kind == Drawing::Kind::kText) {
    // The glyphs of the characters the part reaches are looked up now.
    std::int32_t x = d.target.left;
    for (std::size_t i = 0; owner_ && i < text.size() && x < part.right;) {
      const std::size_t bytes = CharacterBytes(text, i);
      if (bytes == 0) break;  // a lead byte alone draws nothing
      const auto width = static_cast<std::int32_t>(bytes) * 8;
      const std::int32_t from = std::max(x, part.left), to = std::min(x + width, part.right);
      if (from < to) {
        const Glyph g = owner_->GlyphOf(text.substr(i, bytes), d.textSet, TVnDirectDraw::GlyphLookup::kReadOnly);
        for (std::int32_t y = part.top; y < part.bottom; ++y) {
          std::memcpy(Row(y) + from, g.pixels + (y - d.target.top) * g.pitch + (from - x),
                      static_cast<std::size_t>(to - from));
        }
      }
      x += width;
      i += bytes;
    }
    return;
  }
  if (d.kind == Drawing::Kind::kBytes) {
    for (std::int32_t y = part.top; y < part.bottom; ++y) {
      std::memcpy(Row(y) + part.left, d.bytes + (y - d.target.top) * d.bytesPitch + (part.left - d.target.left),
                  static_cast<std::size_t>(part.right - part.left));
    }
    return;
  }
  const TVnDDSurface& source = *d.source;
  if (d.kind == Drawing::Kind::kCells) {
    // The cells of the grid that lie wholly in the part.
    const std::int32_t sourceRight = source.width_ - kKeyCellSize, sourceBottom = source.height_ - kKeyCellSize;
    const std::int32_t firstColumn = (part.left - d.sourceX + kKeyCellSize - 1) / kKeyCellSize;
    const std::int32_t firstRow = (part.top - d.sourceY + kKeyCellSize - 1) / kKeyCellSize;
    const std::int32_t endColumn = std::min((part.right - d.sourceX) / kKeyCellSize, d.columns);
    const std::int32_t endRow = (part.bottom - d.sourceY) / kKeyCellSize;
    for (std::int32_t gy = firstRow; gy < endRow; ++gy) {
      for (std::int32_t gx = firstColumn; gx < endColumn; ++gx) {
        const auto i = static_cast<std::size_t>(gy) * static_cast<std::size_t>(d.columns) + static_cast<std::size_t>(gx);
        if (i >= cells.size()) return;
        const CellSource from = cells[i];
        if (from.x < 0 || from.x > sourceRight || from.y < 0 || from.y > sourceBottom) continue;
        const std::int32_t cellX = d.sourceX + gx * kKeyCellSize, cellY = d.sourceY + gy * kKeyCellSize;
        for (int r = 0; r < kKeyCellSize; ++r) {
          std::memcpy(Row(cellY + r) + cellX, source.Row(from.y + r) + from.x, kKeyCellSize);
        }
      }
    }
    return;
  }
  const auto width = static_cast<std::size_t>(part.right - part.left);
  const std::int32_t fromX = d.sourceX + part.left - d.target.left, fromY = d.sourceY + part.top - d.target.top;
  // A copy within one surface may overlap itself: it reads from a copy.
  std::vector<std::uint8_t> staged;
  const std::uint8_t* from = source.Row(fromY) + fromX;
  std::ptrdiff_t fromPitch = source.pitch_;
  if (&source == this) {
    staged.resize(width * static_cast<std::size_t>(part.bottom - part.top));
    for (std::int32_t row = 0; row < part.bottom - part.top; ++row) {
      std::memcpy(&staged[static_cast<std::size_t>(row) * width], from + row * fromPitch, width);
    }
    from = staged.data();
    fromPitch = static_cast<std::ptrdiff_t>(width);
  }
  for (std::int32_t row = part.top; row < part.bottom; ++row) {
    const std::uint8_t* src = from + (row - part.top) * fromPitch;
    std::uint8_t* dst = Row(row) + part.left;
    switch (d.kind) {
      case Drawing::Kind::kCopy:
        std::memcpy(dst, src, width);
        break;
      case Drawing::Kind::kKeyedCopy:
        CopyKeyed(dst, src, width, d.colour);
        break;
      default:
        for (std::size_t i = 0; i < width; ++i) dst[i] = src[i] == kTransparentIndex ? kSystemBlack : kSystemWhite;
        break;
    }
  }
}

}  // namespace vn
