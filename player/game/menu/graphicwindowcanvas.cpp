#include "player/game/menu/graphicwindowcanvas.h"

#include "player/display/graphiccontrol.h"

namespace vn {

void TVnGraphicWindowCanvas::FillRect(const TRect& rect, std::uint8_t index) {
  graphics_.Display().BackBuffer()->FillRect(rect, index);
}

void TVnGraphicWindowCanvas::PutText(int x, int y, std::string_view sjisText, int colourSet) {
  graphics_.Display().PutText(x, y, sjisText, colourSet);
}

void TVnGraphicWindowCanvas::DrawCursorArrow(int x, int y) { graphics_.DrawCursorArrow(x, y); }

void TVnGraphicWindowCanvas::DrawHpMaxMp() { graphics_.DrawHpMaxMp(); }

}  // namespace vn
