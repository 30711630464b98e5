// The sheet of fixed parts drawn from the program's own pictures: the labels of
// the battle condition window, the ending picture, the menu arrow, and the two
// marks of the passability aid (a cross and a circle).
#pragma once

#include "player/common/geometry.h"

namespace vn {

class TVnDDSurface;

inline constexpr int kPartsSheetWidth = 112;
inline constexpr int kPartsSheetHeight = 32;

// Where each part lies on the sheet.
inline constexpr TRect kHpMaxMpPart = Bounds(0, 0, 96, 8);
inline constexpr TRect kFinPart = Bounds(0, 8, 38, 21);
inline constexpr TRect kCursorPart = Bounds(38, 8, 16, 16);
// Mark `which` (0 cross, 1 circle).
constexpr TRect MarkPart(int which) { return Bounds(96, which * 16, 16, 16); }

// Draws every part onto the sheet (112×32); the rest of it is left as it is.
void DrawPartsSheet(TVnDDSurface& sheet);

}  // namespace vn
