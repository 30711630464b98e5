#include "player/platform/sdlpresenter.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "player/display/directdraw.h"
#include "player/platform/dxform.h"

namespace vn {
namespace {

// The real window on SDL's dummy video driver: its software renderer can be
// read back.
class SdlDisplay : public ::testing::TestWithParam<PresentPath> {
 protected:
  void SetUp() override { ASSERT_TRUE(sdl.Ok()) << SDL_GetError(); }

  // The 640×480 game area of the window, as 0xAARRGGBB.
  std::vector<std::uint32_t> ReadScreen() {
    SDL_Renderer* r = form->Window().Renderer();
    float sx = 0, sy = 0;
    SDL_RenderGetScale(r, &sx, &sy);
    EXPECT_EQ(sx, 1.0f);  // the dummy desktop holds the game at 1:1
    std::vector<std::uint32_t> pixels(640 * 480);
    EXPECT_EQ(SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), 640 * 4), 0)
        << SDL_GetError();
    return pixels;
  }
  static std::uint32_t Argb(const PaletteEntry& e) {
    return 0xFF000000u | (std::uint32_t{e.red} << 16) | (std::uint32_t{e.green} << 8) | e.blue;
  }

  SdlSession sdl;
  Application app;
  std::unique_ptr<TQDXForm> form = sdl.Ok() ? std::make_unique<TQDXForm>(app, GetParam()) : nullptr;
  ManualClock clock;
};

TEST_P(SdlDisplay, FlippedFrameAppearsThroughThePalette) {
  TVnDirectDraw display(*form, clock);
  TVnDDPalette& palette = *display.GetPalette(0);
  std::array<std::uint8_t, 48> colours;
  for (int i = 0; i < 48; ++i) colours[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((i * 7) % 16);
  palette.SetGameColours(colours);
  palette.ApplyMode();

  // Every index once per row, shifted by the row, so that each pixel tells
  // where it came from.
  {
    SurfaceLock lock(*display.BackBuffer());
    ASSERT_TRUE(lock);
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) lock.Row(y)[x] = static_cast<std::uint8_t>(x + y);
    }
  }
  display.Flip();
  const auto& entries = palette.GetAllEntries();
  std::vector<std::uint32_t> screen = ReadScreen();
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      ASSERT_EQ(screen[static_cast<std::size_t>(y * 640 + x)], Argb(entries[static_cast<std::uint8_t>(x + y)]))
          << x << "," << y;
    }
  }

  // A palette write shows at once, without a flip.
  palette.SetRedTint();
  screen = ReadScreen();
  EXPECT_EQ(screen[12], Argb(palette.ComputeModeColours(kModeRed)[2]));  // (12, 0) holds index 12
  EXPECT_NE(palette.ComputeModeColours(kModeRed)[2], palette.ComputeModeColours(kModeNormal)[2]);

  // Behind a dialog (which draws in window pixels) the frame stays visible.
  display.FlipToGDISurface();
  SDL_Renderer* r = form->Window().Renderer();
  int logicalW = 0, logicalH = 0;
  SDL_RenderGetLogicalSize(r, &logicalW, &logicalH);
  SDL_RenderSetLogicalSize(r, 0, 0);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  display.DialogBackground()(r);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(r, &w, &h);
  const SDL_Rect pixel{(w - 640) / 2 + 12, (h - 480) / 2, 1, 1};
  std::uint32_t behind = 0;
  ASSERT_EQ(SDL_RenderReadPixels(r, &pixel, SDL_PIXELFORMAT_ARGB8888, &behind, 4), 0);
  EXPECT_EQ(behind, screen[12]);
  SDL_RenderSetLogicalSize(r, logicalW, logicalH);
}

TEST_P(SdlDisplay, DeviceResetRestoresEverySurface) {
  if (GetParam() != PresentPath::kRenderer) GTEST_SKIP() << "the window surface is never lost";
  TVnDirectDraw display(*form, clock);
  int restored = 0;
  TVnDDSurface sheet(display, 32, 32);
  sheet.OnRestore = [&](TVnDDSurface&) { ++restored; };
  for (Uint32 type : {Uint32{SDL_RENDER_TARGETS_RESET}, Uint32{SDL_RENDER_DEVICE_RESET}}) {
    SDL_Event e{};
    e.type = type;
    app.HandleEvent(e);
    EXPECT_TRUE(display.Primary()->IsLost());
    EXPECT_TRUE(display.CanDraw());
    EXPECT_FALSE(sheet.IsLost());
  }
  EXPECT_EQ(restored, 2);

  // Frames show again after the reset.
  display.GetPalette(0)->SetNormal();
  display.BackBuffer()->Clear(255);
  display.Flip();
  EXPECT_EQ(ReadScreen()[640 * 240 + 320], 0xFFFFFFFFu);
}

INSTANTIATE_TEST_SUITE_P(BothPaths, SdlDisplay,
                         ::testing::Values(PresentPath::kRenderer, PresentPath::kWindowSurface),
                         [](const auto& info) { return info.param == PresentPath::kRenderer ? "Renderer" : "WindowSurface"; });

}  // namespace
}  // namespace vn
