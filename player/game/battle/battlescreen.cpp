/*
 * Looks up the display or palette anew on each call, so a call without one has no effect. Fills
 * and copies go to the back buffer and stay unseen until a flip, which callers order themselves.
 */
#include "player/game/battle/battlescreen.h"

#include "player/display/characterscreen.h"
#include "player/display/ddpalette.h"
#include "player/display/ddsurface.h"
#include "player/display/directdraw.h"
#include "player/display/graphiccontrol.h"
#include "player/game/rpg.h"
#include "player/platform/timer.h"

namespace vn {

namespace {

constexpr TRect kGameArea{0, 0, 640, 400};
constexpr TRect kHintBand{0, 400, 640, 480};
constexpr std::uint8_t kSystemBlack = 0;
// One refresh at 60 Hz is 1000 / 60, about 16.7 ms, rounded down.
constexpr std::uint32_t kRefreshMs = 16;

TVnDirectDraw* Display() { return GraphicControl ? &GraphicControl->Display() : nullptr; }

TVnDDPalette* Palette() {
  TVnDirectDraw* d = Display();
  return d ? d->Palette() : nullptr;
}

}  // namespace

void FillBackBuffer(const TRect& rect, std::uint8_t index) {
  TVnDirectDraw* d = Display();
  if (d && d->BackBuffer()) d->BackBuffer()->FillRect(rect, index);
}

void FlipScreen() {
  if (TVnDirectDraw* d = Display()) d->Flip();
}

void FlipOneRefresh() {
  TVnDirectDraw* d = Display();
  if (!d) return;
  Clock& clock = d->GetClock();
  // Taken before the flip, so the flip's own time counts: after one of 10 ms, about 6 ms are left
  // to wait.
  const std::uint32_t start = clock.Now();
  d->Flip();
  WaitSince(clock, start, kRefreshMs);
}

void CopyFrontToBack() {
  TVnDirectDraw* d = Display();
  if (d && d->BackBuffer() && d->Primary()) d->BackBuffer()->BltFastAll(0, 0, *d->Primary(), false);
}

void ClearBattleScreen() {
  FillBackBuffer(kGameArea, kBattleBackground);
  // Both areas are filled before the single flip, so they appear together.
  FillBackBuffer(kHintBand, kSystemBlack);
  FlipScreen();
}

std::uint8_t PaletteMode() {
  TVnDDPalette* p = Palette();
  return p ? p->Mode() : static_cast<std::uint8_t>(kModeNormal);
}

void SetPaletteMode(std::uint8_t mode) {
  if (TVnDDPalette* p = Palette()) p->SetMode(mode);
}

void ApplyPaletteMode() {
  if (TVnDDPalette* p = Palette()) p->ApplyMode();
}

void BlinkPalette() {
  if (TVnDDPalette* p = Palette()) p->Blink();
}

void RestartFrameClock() {
  if (Game) Game->Timer().RestartClock();
}

}  // namespace vn
