// Picture loading: a picture file of the game folder is decoded by the image
// library into a temporary buffer, its colours 0..15 shifted to the palette
// indices 10..25, and its frames then copied into pixel sheets in a fixed
// grid per kind. A picture that cannot be loaded becomes all index 10, the
// transparent colour: a broken file never stops the game.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "imagelib/varnelg.h"

namespace vn {

// The picture kinds (the image library's VGImageKind) and their geometry.
struct TVnImageKind {
  std::int32_t Width;
  std::int32_t Height;
  std::int32_t Count;
  std::int32_t GridColumns;  // frame f lies in column f mod GridColumns,
  std::int32_t GridRows;     // row f div GridColumns of the kind's grid
};
inline constexpr int kImageKindCount = 5;
// The kind's geometry, or null for a number that is no kind.
const TVnImageKind* FindImageKind(int kind);

// Palette index of game colour 0, which is also the transparent colour key.
inline constexpr std::uint8_t kGameColourBase = 10;

// Holds one loaded picture file. Large (about 260 KB): make it on the heap.
struct TVnImageBuffer {
  static constexpr std::size_t kPixelBytes = 640 * 400;  // the largest kind
  static constexpr std::size_t kMaxFrames = 512;

  TVnImageBuffer() = default;
  // Frames point into Pixels, so a copy would point into the original.
  TVnImageBuffer(const TVnImageBuffer&) = delete;
  TVnImageBuffer& operator=(const TVnImageBuffer&) = delete;

  std::int32_t LoadedKind = -1;  // the kind whose geometry Info and Frames hold
  VGImageInfo Info{};
  std::array<std::uint8_t, kPixelBytes> Pixels{};  // the frames one after another, rows without gaps
  std::array<std::uint8_t*, kMaxFrames> Frames{};  // frame i at Pixels + i × Width × Height
};

// Loads the picture file `fileName` (a path; its last part is matched
// case-insensitively when the exact name does not exist) as `kind`. The
// geometry is recomputed only when the kind differs from the last load.
// Afterwards every loaded pixel holds 10..25; on any failure all hold 10.
void LoadImageSet(TVnImageBuffer& buffer, const std::string& fileName, int kind);

// A byte array of rows `pitch` bytes apart (a sheet's memory copy, or a
// locked surface).
struct PixelSheet {
  std::span<std::uint8_t> bytes;
  int pitch;
};

// Copies frame `frame` (Height rows of Width bytes) with its top-left corner at
// (x, y) of the sheet. A frame that does not exist or would not lie wholly
// inside the sheet copies nothing and gives false.
bool CopyFrame(const TVnImageBuffer& buffer, PixelSheet sheet, int x, int y, int frame);

// Copies every frame of the loaded kind (Info.Kind) in the kind's grid with
// its top-left corner at (x0, y0). A grid that would not lie wholly inside the
// sheet, or a kind without a grid, copies nothing and gives false.
bool CopyGrid(const TVnImageBuffer& buffer, PixelSheet sheet, int x0, int y0);

// Every loaded pixel that is not transparent (10) becomes 25 (game colour 15).
void MakeSilhouette(TVnImageBuffer& buffer);

}  // namespace vn
