// A display on the memory presenter with a manual clock, for tests of the
// surfaces and the palette.
#pragma once

#include "support/surfacepixels.h"

#include <memory>

#include "player/display/directdraw.h"
#include "player/platform/application.h"
#include "player/platform/clock.h"
#include "player/platform/memorypresenter.h"

namespace vn::testing {

class DisplayTest : public ::testing::Test {
 protected:
  DisplayTest() {
    auto presenter = std::make_unique<MemoryPresenter>();
    shown = presenter.get();
    display = std::make_unique<TVnDirectDraw>(std::move(presenter), app, clock);
  }
  ~DisplayTest() override {
    display.reset();
    DrawingOrigin = {};
  }

  TVnDDSurface& Back() { return *display->BackBuffer(); }
  TVnDDPalette& Palette() { return *display->GetPalette(0); }

  static std::uint8_t At(TVnDDSurface& s, int x, int y) { return testsupport::PixelAt(s, x, y); }
  // How many pixels of `rect` on the surface hold `index`.
  static int Count(TVnDDSurface& s, TRect rect, std::uint8_t index) { return testsupport::CountPixels(s, rect, index); }

  ManualClock clock{1000};
  Application app;
  MemoryPresenter* shown = nullptr;
  std::unique_ptr<TVnDirectDraw> display;
};

}  // namespace vn::testing
