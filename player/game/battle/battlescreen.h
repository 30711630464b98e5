// The blocking screen work of a battle's opening and closing: fills and
// flips of the back buffer and the palette's mode, outside the frame's own
// drawing. Without a display (tests of the rules alone) each does nothing.
#pragma once

#include <cstdint>

#include "player/common/geometry.h"

namespace vn {

// Game colour 14, the battle's background.
inline constexpr std::uint8_t kBattleBackground = 24;

void FillBackBuffer(const TRect& rect, std::uint8_t index);
void FlipScreen();
// A flip that lasts at least one refresh of a 60 Hz display, as a flip that
// waits for the vertical retrace does: the steps of the wipe and the banner
// are paced by their flips.
void FlipOneRefresh();
// The shown picture onto the back buffer, so that drawing goes on from it.
void CopyFrontToBack();
// The game area in the background colour and the hint band black, then a flip.
void ClearBattleScreen();
// The palette's colour mode; kModeNormal without a display.
std::uint8_t PaletteMode();
void SetPaletteMode(std::uint8_t mode);
// Shows the game colours under the palette's mode.
void ApplyPaletteMode();
void BlinkPalette();
// The frame clock starts afresh, so blocked time gives no movement ticks.
void RestartFrameClock();

}  // namespace vn
