// The game window on a real X server (Xvfb): without a window manager it
// covers the screen by itself; where one announces itself, the window asks it
// for full screen; while video starts, a connection of ours keeps a server
// with no other client from resetting. Skipped where Xvfb or xprop is not
// installed.
#include "player/platform/sdlwindow.h"

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "player/platform/x11clienthold.h"
#include "support/installed.h"
#include "support/xvfbserver.h"

namespace vn {
namespace {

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
      if (!testsupport::Installed(tool)) GTEST_SKIP() << tool << " is not installed: the tests on a real X server are skipped";
    }
    server_ = std::make_unique<testsupport::XvfbServer>(serverOptions_, "xprop -root _NET_SUPPORTING_WM_CHECK");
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

  // -noreset: the root keeps its properties when xprop disconnects.
  std::vector<std::string> serverOptions_{"-noreset"};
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

// A server as xinit leaves it: it resets, and forgets its root window's
// properties, whenever its last client leaves.
class ClientHoldOnBareXvfb : public WindowOnXvfb {
 protected:
  ClientHoldOnBareXvfb() { serverOptions_.clear(); }

  // A property set on the root by a client that then leaves.
  void MarkTheRootAndLeave() const { ASSERT_EQ(OnDisplay("xprop -root -f VN_MARK 8s -set VN_MARK here"), 0); }
  bool RootHasTheMark() const { return OnDisplay("xprop -root VN_MARK | grep -q here") == 0; }
  // Whether the mark goes within 5 s: the server has reset. Waited for, as
  // the server may take the last client's leaving after the next one came.
  bool RootForgetsTheMark() const {
    for (int i = 0; i < 50; ++i) {
      if (!RootHasTheMark()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }
};

TEST_F(ClientHoldOnBareXvfb, KeepsTheServerFromResettingWhileHeld) {
  MarkTheRootAndLeave();
  EXPECT_TRUE(RootForgetsTheMark()) << "the server does not reset: the test shows nothing";
  std::optional<X11ClientHold> hold;
  hold.emplace();
  ASSERT_TRUE(hold->Held());
  MarkTheRootAndLeave();
  EXPECT_TRUE(RootHasTheMark());
  hold.reset();
  EXPECT_TRUE(RootForgetsTheMark()) << "the hold outlived itself";
}

TEST_F(ClientHoldOnBareXvfb, HoldsOnlyALocalDisplayThatSdlStartsOnX11) {
  const std::string local = server_->Display();
  struct Case {
    const char* driver;
    std::string display;
    bool held;
  } cases[] = {{"", local, true},
               {"x11", local, true},
               {"wayland", local, false},
               {"x11", "unix" + local, true},
               {"x11", "localhost" + local, false},  // by TCP: could be far away
               {"x11", ":999", false}};              // no server there
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.driver) + " on " + c.display);
    setenv("SDL_VIDEODRIVER", c.driver, 1);
    setenv("DISPLAY", c.display.c_str(), 1);
    EXPECT_EQ(X11ClientHold().Held(), c.held);
  }
}

}  // namespace
}  // namespace vn
