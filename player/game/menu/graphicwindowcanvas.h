// The windows' canvas in the running game: fills and text on the display's
// back buffer, the arrow and the battle labels from the picture owner's parts.
#pragma once

#include "player/game/menu/windowcanvas.h"

namespace vn {

class TVnGraphicControl;

class TVnGraphicWindowCanvas final : public TVnWindowCanvas {
 public:
  // `graphics` must outlive the canvas.
  explicit TVnGraphicWindowCanvas(TVnGraphicControl& graphics) : graphics_(graphics) {}

  void FillRect(const TRect& rect, std::uint8_t index) override;
  void DrawWindowFrame(const TRect& rect, std::uint8_t background, std::uint8_t border) override;
  void PutText(int x, int y, std::string_view sjisText, int colourSet) override;
  void DrawCursorArrow(int x, int y) override;
  void DrawHpMaxMp() override;

 private:
  TVnGraphicControl& graphics_;
};

}  // namespace vn
