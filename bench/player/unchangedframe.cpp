// A frame in which nothing changed, as most frames of a player standing with
// a message open are: the map's cells, a window's frame, a few lines and the
// sprites drawn again, then the flip. Argument 1 evicts the CPU's near caches
// before each frame, argument 2 all of them (64 MB written), as the wait for
// the next frame and other programs do in the running player.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "player/display/directdraw.h"
#include "player/platform/application.h"
#include "player/platform/clock.h"
#include "player/platform/memorypresenter.h"
#include "player/platform/sjis.h"
#include "tests/support/emptygamefiles.h"
#include "tests/support/tempfolder.h"

namespace {

void BM_UnchangedFrame(benchmark::State& state) {
  vn::ManualClock clock{1000};
  vn::Application app;
  vn::TVnDirectDraw display(std::make_unique<vn::MemoryPresenter>(), app, clock);
  testsupport::TempFolder folder;
  testsupport::WriteEmptyGameFiles(folder.Path());
  display.BuildGlyphCache(folder.Path());
  vn::TVnDDSurface chips(display, 256, 256);
  {
    vn::SurfaceLock lock(chips);
    for (int y = 0; y < 256; ++y) {
      for (int x = 0; x < 256; ++x) lock.Row(y)[x] = static_cast<std::uint8_t>(x / 16 + y / 16 * 16);
    }
  }
  std::vector<vn::TVnDDSurface::CellSource> cells(40 * 25);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    cells[i] = {static_cast<std::int16_t>(i % 16 * 16), static_cast<std::int16_t>(i / 16 % 16 * 16)};
  }
  const std::vector<std::string> lines = {vn::Sjis("村の長老「ようこそ、旅の方。"), vn::Sjis("この村は小さいが、"),
                                          vn::Sjis("宿屋と道具屋がある。")};
  vn::TVnDDSurface& back = *display.BackBuffer();
  const auto frame = [&] {
    back.BltCells(0, 0, chips, cells, 40);
    for (int i = 0; i < 6; ++i) back.BltFastRect(64 + 64 * i, 96, chips, {32, 32, 64, 64}, true);
    back.DrawWindowFrame({32, 256, 608, 368}, 12, 25);
    for (std::size_t i = 0; i < lines.size(); ++i) display.PutText(48, 264 + static_cast<int>(i) * 32, lines[i], 0);
    back.MaskViewBorders();
    display.Flip();
  };
  for (int i = 0; i < 3; ++i) frame();  // both buffers hold the frame
  std::vector<std::uint8_t> evict(state.range(0) == 2 ? 64 << 20 : 4 << 20);
  for (auto _ : state) {
    if (state.range(0) >= 1) {
      for (std::size_t i = 0; i < evict.size(); i += 64) evict[i] = static_cast<std::uint8_t>(evict[i] + 1);
      benchmark::ClobberMemory();
    }
    const auto start = std::chrono::steady_clock::now();
    frame();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}
BENCHMARK(BM_UnchangedFrame)->Arg(0)->Arg(1)->UseManualTime()->Iterations(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UnchangedFrame)->Arg(2)->UseManualTime()->Iterations(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
