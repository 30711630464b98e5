// The floor: the least a program must do to show the player's frames. It keeps
// an 8-bit 640×480 frame with a 256-colour palette, converts what changed
// into the window surface, presents it at the player's frame rate and sleeps
// in SDL's event wait until the next frame is due. bench/xvfb_play.py runs it
// beside the player, scene for scene, and divides.
//
//   varnel_floor [--mode still|blink|walk|villagers|text|full] [--rate 120]
//                [--speed 120] [--music] [--audio-samples 1024]
//                [--fullscreen] [--seconds 0]
//
// It prints "first frame presented" once its first frame has gone to the X
// server, and on leaving (SDL_QUIT, as SIGTERM gives, Escape, or --seconds)
// how many frames it ran and how many it presented.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "bench/floor/music.h"
#include "bench/floor/scene.h"
#include "bench/floor/windowpresenter.h"

namespace {

using varnelfloor::Mode;

struct Options {
  Mode mode = Mode::kStill;
  double rate = 120;   // frames per second: the player's automatic rate at Speed 120
  double speed = 120;  // movement units (pixels) per second
  bool music = false;
  int audioSamples = 1024;
  bool fullscreen = false;
  double seconds = 0;  // 0: until told to quit
};

bool ParseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--mode" && hasValue) {
      const auto mode = varnelfloor::ParseMode(argv[++i]);
      if (!mode) return false;
      o.mode = *mode;
    } else if (arg == "--rate" && hasValue) {
      o.rate = std::atof(argv[++i]);
    } else if (arg == "--speed" && hasValue) {
      o.speed = std::atof(argv[++i]);
    } else if (arg == "--audio-samples" && hasValue) {
      o.audioSamples = std::atoi(argv[++i]);
    } else if (arg == "--seconds" && hasValue) {
      o.seconds = std::atof(argv[++i]);
    } else if (arg == "--music") {
      o.music = true;
    } else if (arg == "--fullscreen") {
      o.fullscreen = true;
    } else {
      return false;
    }
  }
  return o.rate > 0 && o.rate <= 1000 && o.speed >= 0 && o.audioSamples > 0 && o.audioSamples <= 32768;
}

// Full screen the way the player opens it on a display without a window
// manager (Xvfb): a borderless window over the whole display, which SDL maps
// without waiting for a window manager that never answers. --fullscreen asks
// SDL for desktop full screen instead, for a desktop that has one.
SDL_Window* OpenWindow(bool fullscreen) {
  constexpr const char* kTitle = "varnel floor";
  SDL_Rect desktop{0, 0, 0, 0};
  if (!fullscreen && SDL_GetDisplayBounds(0, &desktop) == 0 && desktop.w > 0 && desktop.h > 0) {
    return SDL_CreateWindow(kTitle, desktop.x, desktop.y, desktop.w, desktop.h, SDL_WINDOW_BORDERLESS);
  }
  return SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, varnelfloor::kWidth,
                          varnelfloor::kHeight, SDL_WINDOW_BORDERLESS | SDL_WINDOW_FULLSCREEN_DESKTOP);
}

struct SdlSession {
  explicit SdlSession(Uint32 flags) : ok(SDL_Init(flags) == 0) {}
  ~SdlSession() { SDL_Quit(); }
  bool ok;
};

struct Window {
  explicit Window(bool fullscreen) : window(OpenWindow(fullscreen)) {}
  ~Window() {
    if (window) SDL_DestroyWindow(window);
  }
  SDL_Window* window;
};

}  // namespace

int main(int argc, char** argv) {
  const auto start = std::chrono::steady_clock::now();
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: %s [--mode %s] [--rate fps] [--speed units] [--music] [--audio-samples n] "
                 "[--fullscreen] [--seconds s]\n",
                 argv[0], varnelfloor::ModeNames());
    return 2;
  }
  // The window surface is SDL's own framebuffer (shared memory on X11);
  // left to itself SDL would put an OpenGL texture behind it.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Showing frames needs no session bus; where none is named, SDL's libdbus
  // would fork to look for one.
  setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
  SdlSession sdl(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  if (!sdl.ok) {
    std::fprintf(stderr, "varnel_floor: SDL: %s\n", SDL_GetError());
    return 1;
  }
  // Like the player, the sound device opens before the window.
  std::unique_ptr<varnelfloor::Music> music;
  if (options.music) {
    music = std::make_unique<varnelfloor::Music>(options.audioSamples);
    if (!music->Ok()) {
      std::fprintf(stderr, "varnel_floor: no sound device: %s\n", SDL_GetError());
      return 1;
    }
  }
  Window window(options.fullscreen);
  if (!window.window) {
    std::fprintf(stderr, "varnel_floor: no window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_ShowCursor(SDL_DISABLE);

  varnelfloor::Scene scene(options.mode, options.speed / options.rate);
  varnelfloor::WindowPresenter presenter(window.window, scene.Colours());
  if (!presenter.Present(scene.Pixels(), {})) {
    std::fprintf(stderr, "varnel_floor: the window surface is not the software path of 32 bits: %s\n",
                 SDL_GetError());
    return 1;
  }
  std::printf("first frame presented %.1f ms\n",
              std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  std::fflush(stdout);

  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  const double period = frequency / options.rate;
  const Uint64 first = SDL_GetPerformanceCounter();
  const Uint64 end = options.seconds > 0 ? first + static_cast<Uint64>(options.seconds * frequency) : 0;
  double next = static_cast<double>(first) + period;
  long frames = 0;
  bool quit = false;
  const auto handle = [&](const SDL_Event& e) {
    if (e.type == SDL_QUIT || (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE)) quit = true;
    if (e.type == SDL_WINDOWEVENT &&
        (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
      presenter.Invalidate();
    }
  };
  while (!quit) {
    const Uint64 now = SDL_GetPerformanceCounter();
    if (end != 0 && now >= end) break;
    if (static_cast<double>(now) < next) {
      // Sleep until the frame is due, then look at the events once: waiting
      // in SDL's event wait instead reads the X connection several times per
      // wake-up, and nothing here needs an answer sooner than the next frame.
      std::this_thread::sleep_for(std::chrono::duration<double>((next - static_cast<double>(now)) / frequency));
      SDL_PumpEvents();
      SDL_Event e;
      while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) handle(e);
      continue;
    }
    // Frames that were missed are dropped, not caught up, as the player does.
    next += period;
    if (next <= static_cast<double>(now)) next = static_cast<double>(now) + period;
    presenter.Present(scene.Pixels(), scene.Advance());
    ++frames;
  }
  const double seconds = static_cast<double>(SDL_GetPerformanceCounter() - first) / frequency;
  std::printf("frames %ld presents %ld seconds %.2f\n", frames, presenter.Presents(), seconds);
  return 0;
}
