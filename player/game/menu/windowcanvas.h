// What the game's windows are drawn on. The windows decide what goes where;
// the display and the picture owner do the drawing by implementing this, so
// the windows can be drawn (and tested) on any back buffer.
#pragma once

#include <cstdint>
#include <string_view>

#include "player/common/geometry.h"
#include "player/display/windowframe.h"

namespace vn {

class TVnWindowCanvas {
 public:
  virtual ~TVnWindowCanvas() = default;

  // A colour fill of the back buffer; the drawing origin does not apply.
  virtual void FillRect(const TRect& rect, std::uint8_t index) = 0;
  // Shift-JIS text from (x, y) rightwards, opaque, in colour set 0 (normal)
  // or 1 (inverted).
  virtual void PutText(int x, int y, std::string_view sjisText, int colourSet) = 0;
  // The 16 × 16 menu arrow, opaque.
  virtual void DrawCursorArrow(int x, int y) = 0;
  // The picture that labels the battle party table's columns, at (520, 248).
  virtual void DrawHpMaxMp() = 0;

  // A window's frame over `rect`: its background and its rounded border, as
  // the colour fills of WindowFrameParts. A canvas that can draw the frame as
  // one piece does so.
  virtual void DrawWindowFrame(const TRect& rect, std::uint8_t background, std::uint8_t border) {
    for (const WindowFramePart& part : WindowFrameParts(rect)) FillRect(part.rect, part.border ? border : background);
  }

  // The skull icon, drawn as its icon code in the text.
  void DrawSkullIcon(int x, int y, int colourSet) { PutText(x, y, "\xEB\xC0", colourSet); }
};

}  // namespace vn
