// The game window on a real X server (Xvfb): without a window manager it
// covers the screen by itself; where one announces itself, the window asks it
// for full screen. Skipped where Xvfb or xprop is not installed.
#include "player/platform/sdlwindow.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <memory>
#include <vector>

extern char** environ;

namespace vn {
namespace {

using namespace std::chrono_literals;

// The display and lock of the other tests on Xvfb: one test at a time on it.
constexpr const char* kDisplay = ":17";

bool Installed(const char* tool) { return std::system(("command -v " + std::string(tool) + " >/dev/null").c_str()) == 0; }

int OnDisplay(const std::string& command) {
  return std::system(("DISPLAY=" + std::string(kDisplay) + " " + command + " >/dev/null 2>&1").c_str());
}

// SDL starts on X11 by trying the session bus, and libdbus keeps what that
// failed try allocated: no leak of the code under test.
std::unique_ptr<SdlSession> StartSdl() {
#if defined(__SANITIZE_ADDRESS__)
  __lsan_disable();
#endif
  auto sdl = std::make_unique<SdlSession>();
#if defined(__SANITIZE_ADDRESS__)
  __lsan_enable();
#endif
  return sdl;
}

class WindowOnXvfb : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "xprop"}) {
      if (!Installed(tool)) GTEST_SKIP() << tool << " is not installed: the tests on a real X server are skipped";
    }
    lock_ = open((std::string("/tmp/varnel-xvfb") + (kDisplay + 1) + ".lock").c_str(), O_CREAT | O_RDWR, 0666);
    ASSERT_GE(lock_, 0);
    ASSERT_EQ(flock(lock_, LOCK_EX), 0);
    // -noreset: the root keeps its properties when xprop disconnects.
    std::vector<std::string> args{"Xvfb", kDisplay, "-screen", "0", "640x480x24", "-nolisten", "tcp", "-noreset"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&server_, "Xvfb", &actions, nullptr, argv.data(), environ) != 0) server_ = 0;
    posix_spawn_file_actions_destroy(&actions);
    ASSERT_NE(server_, 0);
    bool up = false;
    for (int i = 0; i < 100 && !up; ++i) {
      std::this_thread::sleep_for(50ms);
      up = OnDisplay("xprop -root _NET_SUPPORTING_WM_CHECK") == 0;
    }
    ASSERT_TRUE(up) << "Xvfb did not start on " << kDisplay;
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("DISPLAY", kDisplay, 1);
  }
  void TearDown() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (server_) {
      kill(server_, SIGTERM);
      waitpid(server_, nullptr, 0);
    }
    if (lock_ >= 0) close(lock_);
  }

  int lock_ = -1;
  pid_t server_ = 0;
};

TEST_F(WindowOnXvfb, WithoutAWindowManagerTheWindowCoversTheWholeScreen) {
  const auto sdl = StartSdl();
  ASSERT_TRUE(sdl->Ok());
  SdlWindow window;
  window.Show();
  int x = -1, y = -1, w = 0, h = 0;
  SDL_GetWindowPosition(window.Window(), &x, &y);
  SDL_GetWindowSize(window.Window(), &w, &h);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
  // Nobody would act on a full-screen request.
  EXPECT_EQ(SDL_GetWindowFlags(window.Window()) & SDL_WINDOW_FULLSCREEN, 0u);
}

TEST_F(WindowOnXvfb, AWindowManagerThatAnnouncesItselfGetsTheFullScreenRequest) {
  ASSERT_EQ(OnDisplay("xprop -root -f _NET_SUPPORTING_WM_CHECK 32c -set _NET_SUPPORTING_WM_CHECK 1"), 0);
  const auto sdl = StartSdl();
  ASSERT_TRUE(sdl->Ok());
  SdlWindow window;
  EXPECT_EQ(SDL_GetWindowFlags(window.Window()) & SDL_WINDOW_FULLSCREEN_DESKTOP, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace
}  // namespace vn
