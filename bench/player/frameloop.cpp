// The real frame loop (application loop, SDL clock, frame clock) running empty
// frames for a few seconds in the game's window on a private Xvfb: the share
// of one core it takes must stay small, since between frames it should sleep
// in SDL's event wait, not poll.
//
// SDL waits for events only on a video driver that can (X11 here) and only
// while a window exists; on the dummy driver, or without a window, its event
// wait falls back to polling every millisecond. So the loop runs where the
// player runs, not on the dummy driver.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "player/platform/application.h"
#include "player/platform/clock.h"
#include "player/platform/sdlwindow.h"
#include "player/platform/timer.h"
#include "tests/support/xvfbserver.h"

namespace {

constexpr double kSeconds = 3;
constexpr double kMaxCpuShare = 0.05;
constexpr int kSpeed = 120;

double ProcessCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

long VoluntarySwitches() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_nvcsw;
}

bool Installed(const char* tool) { return std::system(("command -v " + std::string(tool) + " >/dev/null").c_str()) == 0; }

// Argument: the frame rate (0 automatic, at Speed 120 a frame per tick).
void BM_FrameLoop(benchmark::State& state) {
  for (const char* tool : {"Xvfb", "xprop"}) {
    if (!Installed(tool)) {
      state.SkipWithError((std::string(tool) + " is not installed: the frame loop is measured on an X server").c_str());
      return;
    }
  }
  testsupport::XvfbServer server({}, "xprop -root");
  if (!server.Up()) {
    state.SkipWithError("Xvfb did not start");
    return;
  }
  setenv("SDL_VIDEODRIVER", "x11", 1);
  setenv("DISPLAY", server.Display().c_str(), 1);
  auto sdl = std::make_unique<vn::SdlSession>();
  if (!sdl->Ok()) {
    state.SkipWithError("SDL video did not start");
    return;
  }
  const int rate = static_cast<int>(state.range(0));
  double cpu = 0, wall = 0;
  long frames = 0, switches = 0;
  for (auto _ : state) {
    vn::SdlWindow window;
    window.Show();
    vn::Application app;
    vn::SdlClock clock;
    vn::TVnTimer timer(app, clock);
    timer.SetFrameRate(rate);
    timer.Speed = kSpeed;
    timer.OnTimer = [&](int) { ++frames; };
    // SDL's own timer ends the loop, whether frames run or not.
    const SDL_TimerID stop = SDL_AddTimer(
        static_cast<Uint32>(kSeconds * 1000),
        [](Uint32, void*) -> Uint32 {
          SDL_Event quit{};
          quit.type = SDL_QUIT;
          SDL_PushEvent(&quit);
          return 0;
        },
        nullptr);
    const auto wallStart = std::chrono::steady_clock::now();
    const double cpuStart = ProcessCpuSeconds();
    const long switchesStart = VoluntarySwitches();
    timer.SetEnabled(true);
    app.Run();
    cpu += ProcessCpuSeconds() - cpuStart;
    switches += VoluntarySwitches() - switchesStart;
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    SDL_RemoveTimer(stop);
  }
  sdl.reset();
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  const double share = cpu / wall;
  const double framesPerSecond = static_cast<double>(frames) / wall;
  const double expected = rate == 0 ? kSpeed : rate;
  state.counters["cpu_share"] = share;
  state.counters["frames_per_s"] = framesPerSecond;
  state.counters["wakeups_per_s"] = static_cast<double>(switches) / wall;
  if (framesPerSecond < 0.9 * expected) {
    state.SkipWithError("the frames did not run at their rate: the share would mean nothing");
  } else if (share >= kMaxCpuShare) {
    state.SkipWithError("the frame loop keeps the processor busy");
  }
}

BENCHMARK(BM_FrameLoop)->Arg(60)->Arg(30)->Arg(0)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
