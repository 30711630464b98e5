// Rendering one chunk of music must take a small part of its 125 ms, and
// compiling a score must not hold the render lock long.
#include <benchmark/benchmark.h>

#include <string>

#include "musiclib/device/nulldirectsound.h"
#include "musiclib/mmlplay2.h"

namespace {

// Seven busy channels with short notes, loops, macros and ties.
std::string DenseScore() {
  std::string mml = "STR:RUN=L32CDEFGAB>C<\n";
  mml += "1:T180{0$RUN$C16&C16D8}\n2:O3{0L16CEGB}\n3:O5{0C32D32E32F32G32}\n";
  mml += "4:O4{0L16C&CDEF}\n5:O2{0C8R8}\n6:O6{0$RUN$}\nD:{0C16E16C16G16}\n";
  return mml;
}

void BM_RenderBGMChunk(benchmark::State& state) {
  sonnik::NullDirectSound device;
  sonnik::TMMLPlay2 player;
  player.SetDirectSound(&device);
  const std::string mml = DenseScore();
  player.LoadBGMFromMem(mml.data(), static_cast<std::int32_t>(mml.size()));
  player.PlayBGM();
  for (auto _ : state) {
    device.Advance(2756);
    benchmark::DoNotOptimize(player.Store(1));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RenderBGMChunk);

void BM_CompileScore(benchmark::State& state) {
  sonnik::NullDirectSound device;
  sonnik::TMMLPlay2 player;
  player.SetDirectSound(&device);
  std::string mml;
  for (int i = 0; i < 200; ++i) mml += DenseScore();
  for (auto _ : state) {
    benchmark::DoNotOptimize(player.LoadBGMFromMem(mml.data(), static_cast<std::int32_t>(mml.size())));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(mml.size()));
}
BENCHMARK(BM_CompileScore);

}  // namespace

BENCHMARK_MAIN();
