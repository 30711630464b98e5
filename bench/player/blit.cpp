// Surface copies: a full-screen opaque copy and a transparent 32×32 sprite.
#include <benchmark/benchmark.h>

#include <memory>

#include "player/display/directdraw.h"
#include "player/platform/memorypresenter.h"

namespace {

// Members are built in this order, so the clock and the application exist before the display's
// constructor receives them.
struct Display {
  vn::ManualClock clock;
  vn::Application app;
  vn::TVnDirectDraw display{std::make_unique<vn::MemoryPresenter>(), app, clock};
};

void Fill(vn::TVnDDSurface& s) {
  vn::SurfaceLock lock(s);
  for (int y = 0; y < s.Height(); ++y) {
    // Every third pixel transparent.
    for (int x = 0; x < s.Width(); ++x) lock.Row(y)[x] = static_cast<std::uint8_t>(x % 3 == 0 ? 10 : 11 + (x + y) % 15);
  }
}

void BM_BltFastAllOpaqueFullScreen(benchmark::State& state) {
  Display d;
  vn::TVnDDSurface picture(d.display, 640, 480);
  Fill(picture);
  for (auto _ : state) {
    benchmark::DoNotOptimize(d.display.BackBuffer()->BltFastAll(0, 0, picture, false));
    // Makes the compiler treat memory as read here, so that the copy's stores are not dropped.
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BltFastAllOpaqueFullScreen)->Unit(benchmark::kMicrosecond);

void BM_BltFastRectTransparent32(benchmark::State& state) {
  Display d;
  vn::TVnDDSurface sheet(d.display, 512, 256);
  Fill(sheet);
  int x = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(d.display.BackBuffer()->BltFastRect(x, 100, sheet, {64, 32, 96, 64}, true));
    benchmark::ClobberMemory();
    // Moves the target through 19 places, 0 to 576 in steps of 32, then back to 0, so the sprite's
    // right edge stays at 608 or less.
    x = (x + 32) % 608;
  }
}
BENCHMARK(BM_BltFastRectTransparent32);

}  // namespace

BENCHMARK_MAIN();
