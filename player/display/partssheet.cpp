/*
 * Paints the fixed parts onto one surface: three bitmap resources first, then two marks built in
 * code from quarter patterns. The bitmaps go through the surface's own drawing call, while the
 * marks are written straight into its locked memory, so the size and the lock are checked before
 * them.
 */
#include "player/display/partssheet.h"

#include <array>
#include <cstdint>
#include <cstdlib>

#include "player/display/ddsurface.h"

namespace vn {

namespace {

constexpr std::uint8_t T = 10;  // transparent
constexpr std::uint8_t O = 24;  // outline
constexpr std::uint8_t F = 25;  // fill

// The top-left quarter of each mark; the rest mirrors it about row and column 7.
using Quadrant = std::array<std::array<std::uint8_t, 8>, 8>;
constexpr Quadrant kCross = {{
    {T, T, O, T, T, T, T, T},
    {T, O, F, O, T, T, T, T},
    {O, F, F, F, O, T, T, T},
    {T, O, F, F, F, O, T, T},
    {T, T, O, F, F, F, O, T},
    {T, T, T, O, F, F, F, O},
    {T, T, T, T, O, F, F, F},
    {T, T, T, T, T, O, F, F},
}};
constexpr Quadrant kCircle = {{
    {T, T, T, T, T, O, O, O},
    {T, T, T, O, O, F, F, F},
    {T, T, O, F, F, F, F, F},
    {T, O, F, F, F, F, O, O},
    {T, O, F, F, O, O, T, T},
    {O, F, F, F, O, T, T, T},
    {O, F, F, O, T, T, T, T},
    {O, F, F, O, T, T, T, T},
}};

// The 16×16 mark: 15×15 mirrored from the quadrant, its last row and column transparent.
void WriteMark(const SurfaceLock& lock, const TRect& at, const Quadrant& q) {
  for (int y = 0; y < 16; ++y) {
    std::uint8_t* row = lock.Row(at.top + y) + at.left;
    for (int x = 0; x < 16; ++x) {
      const auto qy = static_cast<std::size_t>(7 - std::abs(7 - y)), qx = static_cast<std::size_t>(7 - std::abs(7 - x));
      // The edge test must come before the lookup: at 15 the fold gives 7 - 8 = -1, which is no
      // valid index. Inside, 9 folds to 5 and 14 to 0.
      row[x] = x == 15 || y == 15 ? T : q[qy][qx];
    }
  }
}

}  // namespace

void DrawPartsSheet(TVnDDSurface& sheet) {
  sheet.DrawBitmapResource(kHpMaxMpPart.left, kHpMaxMpPart.top, "HPMAXMP", false);
  sheet.DrawBitmapResource(kFinPart.left, kFinPart.top, "FIN", false);
  sheet.DrawBitmapResource(kCursorPart.left, kCursorPart.top, "CURSOR", false);
  // Mark 1 ends at column 112 and row 32, so a smaller surface gets no marks at all.
  if (sheet.Width() < kPartsSheetWidth || sheet.Height() < kPartsSheetHeight) return;
  SurfaceLock lock(sheet);
  if (!lock) return;
  WriteMark(lock, MarkPart(0), kCross);
  WriteMark(lock, MarkPart(1), kCircle);
}

}  // namespace vn
