// A window canvas for tests: fills and texts go to a display's back buffer
// when one is given, and every call is written down (texts as UTF-8).
#pragma once

#include <string>
#include <vector>

#include "player/directdraw.h"
#include "player/game/windowcanvas.h"
#include "player/platform/sjis.h"

namespace vn::testing {

class WindowTestCanvas final : public TVnWindowCanvas {
 public:
  explicit WindowTestCanvas(TVnDirectDraw* display = nullptr) : display_(display) {}

  void FillRect(const TRect& rect, std::uint8_t index) override {
    ++fills;
    if (display_) display_->BackBuffer()->FillRect(rect, index);
  }
  void PutText(int x, int y, std::string_view sjisText, int colourSet) override {
    calls.push_back("text " + At(x, y) + " " + std::to_string(colourSet) + " " + SjisToUtf8(sjisText));
    if (display_) display_->PutText(x, y, sjisText, colourSet);
  }
  void DrawCursorArrow(int x, int y) override { calls.push_back("arrow " + At(x, y)); }
  void DrawHpMaxMp() override { calls.push_back("hpmaxmp"); }

  // The calls that start with `kind` ("text", "arrow" …).
  std::vector<std::string> Only(const std::string& kind) const {
    std::vector<std::string> out;
    for (const auto& c : calls) {
      if (c.starts_with(kind + " ") || c == kind) out.push_back(c);
    }
    return out;
  }

  std::vector<std::string> calls;
  int fills = 0;

 private:
  static std::string At(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
  TVnDirectDraw* display_;
};

}  // namespace vn::testing
