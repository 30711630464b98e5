// Rendering a minute of music on all seven channels (three FM voices, three
// square waves with an envelope, drums with noise) must take well under
// 1/300 of real time on one core: under 200 ms, non-threaded, on the null
// device.
#include <benchmark/benchmark.h>

#include <string>

#include "musiclib/device/nulldirectsound.h"
#include "musiclib/mmlplay2.h"

namespace {

constexpr char kSounds[] =
    "SOUND:@0,12,1,1\nTONE1:300,400,12,1\nVOL1:15,-15,12,1\n"   // bass drum
    "SOUND:@1,10,1,1\nNOISE:1,2,1,10,1\nVOL1:14,-14,10,1\n"     // snare
    "SOUND:@2,4,1,1\nNOISE:1,0,0,0,1\nVOL1:10,-10,4,1\n";       // hi-hat

constexpr char kScore[] =
    "SOUND:@0\nLFO:0,0,0,4,6\n"
    "OP1:31,10,2,7,3,28,1,2,0,0\nOP2:31,6,2,7,2,0,1,1,0,0\n"
    "OP3:31,10,2,7,3,32,1,4,0,0\nOP4:31,6,2,7,2,6,1,1,0,0\n"
    "SOUND:@1\nLFO:0,0,0,5,7\n"
    "OP1:31,4,0,6,1,20,0,1,0,0\nOP2:28,8,3,6,3,2,0,2,0,0\n"
    "OP3:28,8,3,6,3,4,0,1,0,0\nOP4:28,8,3,6,3,4,0,3,0,0\n"
    "SSGENV:@1,1,15,13,11,10,9\n"
    "1:T150@0V13O5L8{0EGAB>C<BAG}\n"
    "2:@1V12O3L4{0CEGE}\n"
    "3:@0V11O4L8{0C&CEG>C<GEC}\n"
    "4:@1V11O5L16{0CDEFGAB>C<}\n"
    "5:@1V10O4L8{0EGB>D<}\n"
    "6:V9Q4O6L32{0CEGB}\n"
    "D:L8{0ACBCACBC}\n";

void BM_RenderOneMinuteOfSevenChannels(benchmark::State& state) {
  sonnik::NullDirectSound device;
  sonnik::TMMLPlay2 player;
  player.SetDirectSound(&device);
  player.LoadSoundFromMem(kSounds, sizeof kSounds - 1);
  player.LoadBGMFromMem(kScore, sizeof kScore - 1);
  constexpr int kChunksPerMinute = 60 * 8;
  for (auto _ : state) {
    player.StopBGM();
    player.PlayBGM();  // four chunks and two more
    for (int i = 6; i < kChunksPerMinute; ++i) {
      device.Advance(2756);
      benchmark::DoNotOptimize(player.Store(1));
    }
  }
  state.counters["x_real_time"] =
      benchmark::Counter(60.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderOneMinuteOfSevenChannels)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
