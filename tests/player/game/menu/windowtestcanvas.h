// A window canvas for tests that writes down every call (texts as UTF-8) and
// counts the fills.
#pragma once

#include <string>
#include <vector>

#include "player/game/menu/windowcanvas.h"
#include "player/platform/sjis.h"

namespace vn::testing {

class WindowTestCanvas final : public TVnWindowCanvas {
 public:
  void FillRect(const TRect&, std::uint8_t) override { ++fills; }
  void PutText(int x, int y, std::string_view sjisText, int colourSet) override {
    calls.push_back("text " + At(x, y) + " " + std::to_string(colourSet) + " " + SjisToUtf8(sjisText));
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
};

}  // namespace vn::testing
