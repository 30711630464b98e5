// A frame in which nothing changed, as most frames of a player standing with
// a message open are: the map's cells, a window's frame, a few lines and the
// sprites drawn again, then the flip; with the caches warm, the near ones
// evicted, or all of them (coldcaches.h).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/player/coldcaches.h"
#include "bench/player/memorydisplay.h"
#include "player/display/directdraw.h"
#include "player/platform/sjis.h"

namespace {

void BM_UnchangedFrame(benchmark::State& state) {
  benchsupport::MemoryDisplay memory;
  vn::TVnDirectDraw& display = memory.display;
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
    back.BltCells(0, 0, chips, cells, 40, 1);  // under a key, as the map's screen is drawn
    for (int i = 0; i < 6; ++i) back.BltFastRect(64 + 64 * i, 96, chips, {32, 32, 64, 64}, true);
    back.DrawWindowFrame({32, 256, 608, 368}, 12, 25);
    for (std::size_t i = 0; i < lines.size(); ++i) display.PutText(48, 264 + static_cast<int>(i) * 32, lines[i], 0);
    back.MaskViewBorders();
    display.Flip();
  };
  for (int i = 0; i < 3; ++i) frame();  // both buffers hold the frame
  benchsupport::TimeWithCachesEvicted(state, frame, [] {});
}
BENCHMARK(BM_UnchangedFrame)->Arg(0)->Arg(1)->UseManualTime()->Iterations(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UnchangedFrame)->Arg(2)->UseManualTime()->Iterations(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
