// The game window on a real X server (Xvfb): without a window manager it
// covers the screen by itself; where one announces itself, the window asks it
// for full screen. Skipped where Xvfb or xprop is not installed.
#include "player/platform/sdlwindow.h"

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "support/xvfbserver.h"

namespace vn {
namespace {

bool Installed(const char* tool) { return std::system(("command -v " + std::string(tool) + " >/dev/null").c_str()) == 0; }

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
    // -noreset: the root keeps its properties when xprop disconnects.
    server_ = std::make_unique<testsupport::XvfbServer>(std::vector<std::string>{"-noreset"},
                                                        "xprop -root _NET_SUPPORTING_WM_CHECK");
    ASSERT_TRUE(server_->Up()) << "Xvfb did not start";
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("DISPLAY", server_->Display().c_str(), 1);
  }
  void TearDown() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    server_.reset();
  }

  int OnDisplay(const std::string& command) const {
    return std::system(("DISPLAY=" + server_->Display() + " " + command + " >/dev/null 2>&1").c_str());
  }

  std::unique_ptr<testsupport::XvfbServer> server_;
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
