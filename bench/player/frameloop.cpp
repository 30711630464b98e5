// The real frame loop (application loop, SDL clock, frame clock) running empty
// frames for a few seconds: the share of one core it takes must stay small,
// since between frames it should sleep, not poll.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>

#include "player/platform/application.h"
#include "player/platform/clock.h"
#include "player/platform/sdlwindow.h"
#include "player/platform/timer.h"

namespace {

constexpr double kSeconds = 3;
constexpr double kMaxCpuShare = 0.05;

double ProcessCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Argument: the frame rate (0 automatic, at Speed 120 a frame per tick).
void BM_FrameLoop(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  vn::SdlSession sdl;
  if (!sdl.Ok()) {
    state.SkipWithError("SDL video did not start");
    return;
  }
  const int rate = static_cast<int>(state.range(0));
  double cpu = 0, wall = 0;
  long frames = 0;
  for (auto _ : state) {
    vn::Application app;
    vn::SdlClock clock;
    vn::TVnTimer timer(app, clock);
    timer.SetFrameRate(rate);
    timer.Speed = 120;
    const auto wallStart = std::chrono::steady_clock::now();
    timer.OnTimer = [&](int) {
      ++frames;
      if (std::chrono::steady_clock::now() - wallStart >= std::chrono::duration<double>(kSeconds)) app.Terminate();
    };
    const double cpuStart = ProcessCpuSeconds();
    timer.SetEnabled(true);
    app.Run();
    cpu += ProcessCpuSeconds() - cpuStart;
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  }
  const double share = cpu / wall;
  state.counters["cpu_share"] = share;
  state.counters["frames_per_s"] = static_cast<double>(frames) / wall;
  if (share >= kMaxCpuShare) state.SkipWithError("the frame loop keeps the processor busy");
}

BENCHMARK(BM_FrameLoop)->Arg(60)->Arg(30)->Arg(0)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
