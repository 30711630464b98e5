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

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "player/platform/x11clienthold.h"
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

  // Whether a property a client set on the root and left is still there once
  // that client has gone: whether the server reset when it left.
  bool ServerKeptWhatALeavingClientSet() const {
    const std::string display = "DISPLAY=" + server_->Display() + " ";
    const std::string set = "xprop -root -f VN_MARK 8s -set VN_MARK here >/dev/null 2>&1";
    if (std::system((display + set).c_str()) != 0) return false;
    return std::system((display + "xprop -root VN_MARK 2>/dev/null | grep -q here").c_str()) == 0;
  }
};

TEST_F(ClientHoldOnBareXvfb, KeepsTheServerFromResettingWhileHeld) {
  EXPECT_FALSE(ServerKeptWhatALeavingClientSet()) << "the server does not reset: the test shows nothing";
  std::optional<X11ClientHold> hold;
  hold.emplace();
  ASSERT_TRUE(hold->Held());
  EXPECT_TRUE(ServerKeptWhatALeavingClientSet());
  hold.reset();
  EXPECT_FALSE(ServerKeptWhatALeavingClientSet()) << "the hold outlived itself";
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
