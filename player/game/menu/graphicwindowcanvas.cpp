#include "player/game/menu/graphicwindowcanvas.h"

#include "player/display/graphiccontrol.h"

namespace vn {

void TVnGraphicWindowCanvas::FillRect(const TRect& rect, std::uint8_t index) {
  graphics_.Display().BackBuffer()->FillRect(rect, index);
}

void TVnGraphicWindowCanvas::DrawWindowFrame(const TRect& rect, std::uint8_t background, std::uint8_t border) {
  // One drawing where the frame lies on the back buffer: drawn again
  // unchanged, it touches no pixels. Elsewhere the fills clip as they do.
  if (!graphics_.Display().BackBuffer()->DrawWindowFrame(rect, background, border)) {
    TVnWindowCanvas::DrawWindowFrame(rect, background, border);
  }
}

void TVnGraphicWindowCanvas::PutText(int x, int y, std::string_view sjisText, int colourSet) {
  graphics_.Display().PutText(x, y, sjisText, colourSet);
}

void TVnGraphicWindowCanvas::DrawCursorArrow(int x, int y) { graphics_.DrawCursorArrow(x, y); }

void TVnGraphicWindowCanvas::DrawHpMaxMp() { graphics_.DrawHpMaxMp(); }

}  // namespace vn
