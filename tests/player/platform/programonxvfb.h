// The program itself on a private Xvfb server, as a player meets it: keys
// held for a moment and clicks through xdotool, the screen read with xwd, and
// what the program writes on standard error. Skipped where Xvfb, xwd or
// xdotool is not installed.
//
// A busy machine (a sanitizer build beside other work) can take long over a
// frame: every wait here is for the screen or the program, with generous
// limits, and never a timing the test asserts.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/programrun.h"
#include "support/rootxwd.h"
#include "support/tempfolder.h"
#include "support/xvfbserver.h"

namespace vn::testing {

using namespace std::chrono_literals;

struct Screen {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;  // 0x00RRGGBB
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
  bool operator==(const Screen&) const = default;
};

// The exit code, -2 for a program killed by a signal, or -1 when the process
// has not ended within `limit`.
inline int WaitExit(pid_t pid, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
    if (std::chrono::steady_clock::now() >= deadline) return -1;
    std::this_thread::sleep_for(20ms);
  }
}

class ProgramOnXvfb : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "xwd", "xdotool"}) {
      if (!testsupport::Installed(tool)) GTEST_SKIP() << tool << " is not installed: the tests on a real X server are skipped";
    }
    server_ = std::make_unique<testsupport::XvfbServer>(std::vector<std::string>{"-br"}, "xdotool getmouselocation");
    ASSERT_TRUE(server_->Up()) << "Xvfb did not start";
  }
  void TearDown() override {
    Stop();
    server_.reset();
  }

  // Starts `program` with `args`, on the server, in this process's
  // environment with the display variables and `env` changed (as
  // EnvironmentWith takes them); standard error is kept.
  void Start(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
             const std::string& program = std::string(VARNEL_BIN_DIR) + "/varnelwin") {
    std::vector<std::string> changes{"DISPLAY=" + server_->Display(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                                     "WAYLAND_DISPLAY"};
    changes.insert(changes.end(), env.begin(), env.end());
    std::vector<std::string> environment = testsupport::EnvironmentWith(changes);
    std::vector<char*> envp;
    for (auto& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> argvStrings{program};
    argvStrings.insert(argvStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argvStrings) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errorFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (posix_spawn(&program_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) program_ = 0;
    posix_spawn_file_actions_destroy(&actions);
    ASSERT_NE(program_, 0);
  }

  // Ends the program if it still runs.
  void Stop() {
    if (program_) {
      kill(program_, SIGKILL);
      waitpid(program_, nullptr, 0);
      program_ = 0;
    }
  }
  // The running program (0 once it has ended: never 0 while the test uses it).
  pid_t Program() const {
    EXPECT_NE(program_, 0) << "the program has ended";
    return program_;
  }
  std::string ErrorText() const {
    std::ifstream in(errorFile_);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Whether the program has written `text` on standard error within `limit`.
  bool Said(const std::string& text, std::chrono::milliseconds limit = 20s) const {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (ErrorText().find(text) == std::string::npos) {
      if (std::chrono::steady_clock::now() >= deadline) return false;
      std::this_thread::sleep_for(50ms);
    }
    return true;
  }

  // A shell command with DISPLAY set to the server; its exit status.
  int OnDisplay(const std::string& command) const {
    return std::system(("DISPLAY=" + server_->Display() + " " + command + " >/dev/null 2>&1").c_str());
  }
  // A key held for a moment in the program's window (given the focus first:
  // there is no window manager to give it). A bare tap can fall between two
  // frames.
  void Key(const std::string& key) {
    FocusWindow();
    ASSERT_EQ(OnDisplay("xdotool keydown " + key + " sleep 0.15 keyup " + key), 0);
  }
  // A key pressed in the program's window and kept down until KeyUp, for
  // what the program reads only at moments of its own.
  void KeyDown(const std::string& key) {
    FocusWindow();
    ASSERT_EQ(OnDisplay("xdotool keydown " + key), 0);
  }
  void KeyUp(const std::string& key) { ASSERT_EQ(OnDisplay("xdotool keyup " + key), 0); }
  void MoveMouse(int x, int y) { ASSERT_EQ(OnDisplay("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y)), 0); }
  // The left button held for a moment at (x, y).
  void Click(int x, int y) {
    MoveMouse(x, y);
    ASSERT_EQ(OnDisplay("xdotool sleep 0.1 mousedown 1 sleep 0.15 mouseup 1"), 0);
  }

  // A tap can fall between two frames of a slow (sanitizer) build on a busy
  // machine, so it is repeated until the program ends, for 10 s at most.
  int PressUntilExit(const std::string& key) {
    int code = -1;
    for (int i = 0; i < 25 && code == -1; ++i) {
      Key(key);
      code = Exit(400ms);
    }
    return code;
  }
  // The program's exit code once it has ended (within `limit`), else -1.
  int Exit(std::chrono::milliseconds limit) {
    if (!program_) return exitCode_;
    const int code = WaitExit(program_, limit);
    if (code != -1) {
      program_ = 0;
      exitCode_ = code;
    }
    return code;
  }

  // The root window, read with xwd (a 24-bit screen).
  Screen Shoot() const {
    Screen s;
    const testsupport::RootXwd xwd = testsupport::ReadRootXwd(server_->Display());
    if (!xwd.HasHeader()) return s;
    const std::string& data = xwd.data;
    const std::uint32_t bytesPerLine = xwd.Field(12), byteOrder = xwd.Field(7);
    s.width = static_cast<int>(xwd.Field(4));
    s.height = static_cast<int>(xwd.Field(5));
    const std::size_t start = xwd.PixelsStart();
    const std::uint32_t bytesPerPixel = xwd.Field(11) / 8;  // 3 or 4
    if ((bytesPerPixel != 3 && bytesPerPixel != 4) || bytesPerLine < bytesPerPixel * static_cast<std::uint32_t>(s.width))
      return Screen{};
    if (data.size() < start + bytesPerLine * static_cast<std::size_t>(s.height)) return Screen{};
    for (int y = 0; y < s.height; ++y) {
      for (int x = 0; x < s.width; ++x) {
        const auto* p = reinterpret_cast<const unsigned char*>(data.data()) + start + y * bytesPerLine + bytesPerPixel * x;
        std::uint32_t v = 0;
        for (std::uint32_t i = 0; i < bytesPerPixel; ++i) {
          v |= std::uint32_t{p[i]} << (8 * (byteOrder ? bytesPerPixel - 1 - i : i));
        }
        s.pixels.push_back(v & 0xFFFFFFu);
      }
    }
    return s;
  }
  // Waits until the screen shows anything but black.
  Screen ShootWhenDrawn() const {
    for (int i = 0; i < 100; ++i) {
      Screen s = Shoot();
      for (std::uint32_t p : s.pixels) {
        if (p) {
          std::this_thread::sleep_for(300ms);  // the dialog's layout settles in its first frames
          return Shoot();
        }
      }
      std::this_thread::sleep_for(50ms);
    }
    return Screen{};
  }
  // The screen once two shots 400 ms apart agree (within 20 s).
  Screen ShootWhenSteady() const {
    Screen last = Shoot();
    for (int i = 0; i < 50; ++i) {
      std::this_thread::sleep_for(400ms);
      Screen now = Shoot();
      if (now == last) return now;
      last = std::move(now);
    }
    return last;
  }
  // The steady screen once it is no longer `before` (within 20 s); `before`
  // itself when it never changes.
  Screen ShootWhenChangedFrom(const Screen& before) const {
    for (int i = 0; i < 100; ++i) {
      if (Shoot() != before) return ShootWhenSteady();
      std::this_thread::sleep_for(200ms);
    }
    return before;
  }

  std::unique_ptr<testsupport::XvfbServer> server_;

 private:
  void FocusWindow() const { OnDisplay("xdotool search --name 'Varnel7 for Windows' windowfocus"); }

  testsupport::TempFolder output_;
  std::string errorFile_ = output_ / "stderr";
  pid_t program_ = 0;
  int exitCode_ = -1;
};

}  // namespace vn::testing
