// One full present: 640×480 palette indices → RGB texture → the window.
// Runs on SDL's dummy video driver unless SDL_VIDEODRIVER says otherwise.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <array>
#include <vector>

#include "player/platform/application.h"
#include "player/platform/sdlpresenter.h"
#include "player/platform/sdlwindow.h"

namespace {

void BM_Present(benchmark::State& state) {
  // Overwrite 0 keeps a driver already named in the environment. The call comes before the session
  // because SDL reads the variable when video starts.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  vn::SdlSession sdl;
  if (!sdl.Ok()) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  vn::Application app;
  vn::SdlWindow window;
  vn::SdlPresenter presenter(window, app);
  std::vector<std::uint8_t> frame(640 * 480);
  // The sum wraps to a byte: row 0 starts at index 0, row 1 at 4481 % 256 = 129, and 256
  // neighbouring pixels in a row use all 256 indices.
  for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<std::uint8_t>(i * 7 + i / 640);
  std::array<vn::PaletteEntry, 256> palette;
  for (int i = 0; i < 256; ++i) {
    // The third channel wraps too: entry 100 is 100, 155, 44.
    palette[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                                            static_cast<std::uint8_t>(i * 3), 0};
  }
  for (auto _ : state) {
    presenter.Present({frame.data(), 640, palette});
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Present)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
