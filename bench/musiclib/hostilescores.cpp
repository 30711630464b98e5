// Scores that ask for work without time must not hold the thread that calls
// the library: PlayBGM, which renders four chunks on the caller's thread,
// should take a few milliseconds at most whatever the score, and a chunk
// well under one. Compiling is linear in the text, which is at most 1 MiB.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "musiclib/device/nulldirectsound.h"
#include "musiclib/mmlplay2.h"
#include "tests/musiclib/hostilescoretexts.h"

namespace {

using hostile::OnEveryChannel;
using hostile::Repeat;

// The costliest scores we know: each keeps every channel at its work limit
// for many chunks, or runs the most synchronisation passes a chunk allows.
const std::vector<std::string>& HostileScores() {
  static const std::vector<std::string> scores = {
      // The reported score.
      "1:{255{255{255{255{255{255{255{255}}}}}}}}\n2:{255{255}}\n",
      // Notes whose tied lengths wrap to nothing, in long loops everywhere.
      OnEveryChannel("T120{255{255" + hostile::TimelessNote() + "}}"),
      // Lines without notes whose counts share no factor.
      hostile::LinesOfPrimeCounts(),
      // Loops across lines, nested.
      OnEveryChannel("{255\n{255\n}\n}"),
  };
  return scores;
}

class Player {
 public:
  Player() { player_.SetDirectSound(&device_); }
  void Load(const std::string& mml) { player_.LoadBGMFromMem(mml.data(), static_cast<std::int32_t>(mml.size())); }
  sonnik::TMMLPlay2& operator*() { return player_; }
  sonnik::NullDirectSound& Device() { return device_; }

 private:
  sonnik::NullDirectSound device_;
  sonnik::TMMLPlay2 player_;
};

void BM_PlayBGMHostile(benchmark::State& state) {
  Player player;
  const std::string& mml = HostileScores()[static_cast<std::size_t>(state.range(0))];
  for (auto _ : state) {
    state.PauseTiming();
    (*player).StopBGM();  // else loading starts the score itself
    player.Load(mml);
    state.ResumeTiming();
    benchmark::DoNotOptimize((*player).PlayBGM());
  }
}
BENCHMARK(BM_PlayBGMHostile)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// Chunks after the first four; the score starts again every eight seconds.
void BM_HostileChunk(benchmark::State& state) {
  Player player;
  const std::string& mml = HostileScores()[static_cast<std::size_t>(state.range(0))];
  int chunk = 0;
  for (auto _ : state) {
    if (chunk++ % 64 == 0) {
      state.PauseTiming();
      player.Load(mml);
      (*player).PlayBGM();
      state.ResumeTiming();
    }
    player.Device().Advance(2756);
    benchmark::DoNotOptimize((*player).Store(1));
  }
}
BENCHMARK(BM_HostileChunk)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// Texts of the largest size the library reads, made of what costs the
// compiler most per byte.
void BM_CompileHostileText(benchmark::State& state) {
  constexpr std::size_t kSize = 1 << 20;
  std::string text;
  switch (state.range(0)) {
    case 0: text = "1:" + std::string(kSize - 2, '{'); break;  // a loop start every byte
    case 1:  // calls of a new name while all 256 names are taken
      for (int i = 0; i < 256; ++i) text += "STR:N" + std::to_string(i) + "=V1\n";
      text += "1:" + Repeat("$$", static_cast<int>((kSize - text.size()) / 2));
      break;
    default: text = "SSGENV:@1," + std::string(kSize - 10, ','); break;  // an envelope of a million values
  }
  Player player;
  for (auto _ : state) player.Load(text);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_CompileHostileText)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
