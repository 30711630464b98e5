// The program on a real X server (Xvfb): what a player sees of a refusal at
// start-up and of the open dialog, and which keys close them. Skipped where
// Xvfb, xwd or xdotool is not installed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "player/platform/imguisession.h"
#include "player/platform/messagebox.h"
#include "player/platform/sdlwindow.h"
#include "support/tempfolder.h"
#include "support/xvfbserver.h"

namespace vn {
namespace {

using namespace std::chrono_literals;

bool Installed(const char* tool) { return std::system(("command -v " + std::string(tool) + " >/dev/null").c_str()) == 0; }

// `args` with the display variables of this process replaced by `extraEnv`.
pid_t Spawn(std::vector<std::string> args, const std::vector<std::string>& extraEnv) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    if (entry.rfind("DISPLAY=", 0) != 0 && entry.rfind("SDL_VIDEODRIVER=", 0) != 0 && entry.rfind("WAYLAND_DISPLAY=", 0) != 0)
      env.push_back(entry);
  }
  env.insert(env.end(), extraEnv.begin(), extraEnv.end());
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  return testsupport::SpawnQuiet(std::move(args), envp.data());
}

// The exit code, or -1 when the process has not ended within `limit`.
int WaitExit(pid_t pid, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
    std::this_thread::sleep_for(20ms);
  }
  return -1;
}

struct Screen {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;  // 0x00RRGGBB
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

class OnXvfb : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "xwd", "xdotool"}) {
      if (!Installed(tool)) GTEST_SKIP() << tool << " is not installed: the tests on a real X server are skipped";
    }
    server_ = std::make_unique<testsupport::XvfbServer>(std::vector<std::string>{"-br"}, "xdotool getmouselocation");
    ASSERT_TRUE(server_->Up()) << "Xvfb did not start";
  }
  void TearDown() override {
    if (program_) {
      kill(program_, SIGKILL);
      waitpid(program_, nullptr, 0);
    }
    server_.reset();
  }

  void Start(const std::string& argument) {
    program_ = Spawn({std::string(VARNEL_BIN_DIR) + "/varnelwin", argument},
                     {"DISPLAY=" + server_->Display(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"});
    ASSERT_NE(program_, 0);
  }
  // A key pressed in the program's window (given the focus first: there is
  // no window manager to give it).
  void Key(const char* key) {
    const std::string display = "DISPLAY=" + server_->Display();
    std::system((display + " xdotool search --name 'Varnel7 for Windows' windowfocus >/dev/null 2>&1").c_str());
    ASSERT_EQ(std::system((display + " xdotool key " + key).c_str()), 0);
  }
  // A tap can fall between two frames of a slow (sanitizer) build on a busy
  // machine, so it is repeated until the program ends, for 10 s at most.
  int PressUntilExit(const char* key) {
    int code = -1;
    for (int i = 0; i < 25 && code == -1; ++i) {
      Key(key);
      code = Exit(400ms);
    }
    return code;
  }
  int Exit(std::chrono::milliseconds limit) {
    const int code = WaitExit(program_, limit);
    if (code != -1) program_ = 0;
    return code;
  }

  // The root window, read with xwd (a 24-bit screen).
  Screen Shoot() {
    testsupport::TempFolder out;
    const std::string file = out / "screen.xwd";
    Screen s;
    if (std::system(("DISPLAY=" + server_->Display() + " xwd -root -silent > '" + file + "'").c_str()) != 0) return s;
    std::ifstream in(file, std::ios::binary);
    const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto field = [&data](std::size_t i) {
      const auto* p = reinterpret_cast<const unsigned char*>(data.data()) + 4 * i;
      return (std::uint32_t{p[0]} << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
    };
    if (data.size() < 100) return s;
    const std::uint32_t header = field(0), bytesPerLine = field(12), byteOrder = field(7), colours = field(19);
    s.width = static_cast<int>(field(4));
    s.height = static_cast<int>(field(5));
    const std::size_t start = header + colours * 12;
    const std::uint32_t bytesPerPixel = field(11) / 8;  // 3 or 4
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
  Screen ShootWhenDrawn() {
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

  std::unique_ptr<testsupport::XvfbServer> server_;
  pid_t program_ = 0;
};

TEST_F(OnXvfb, ARefusalAtStartUpIsOnTheScreenInTheJapaneseFontAndDecideClosesIt) {
  testsupport::TempFolder empty;
  Start(empty.Path());
  const Screen screen = ShootWhenDrawn();
  ASSERT_EQ(screen.width, 640) << "nothing on the screen; the program " << (Exit(0ms) == -1 ? "runs" : "ended");

  // The same box drawn here, off screen, with the same font.
  const std::string text = "Varnel7用データが見つかりません";
  SdlSession sdl;
  ASSERT_TRUE(sdl.Ok());
  Application app;
  SdlWindow window(MessageWindowWidth, MessageWindowHeight(text), "Varnel7 for Windows");
  ImGuiSession session(window, app, text + "OK");
  EXPECT_TRUE(session.Covers(text)) << "a character of the message has no glyph in the dialog font";
  for (int i = 0; i < 3; ++i) {
    session.BeginFrame(0);
    DrawMessageBox(text);
    session.EndFrame();
  }
  const int w = MessageWindowWidth, h = MessageWindowHeight(text);
  std::vector<std::uint32_t> expected(static_cast<std::size_t>(w * h));
  ASSERT_EQ(SDL_RenderReadPixels(window.Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, expected.data(), w * 4), 0);
  // Centred by SDL; where exactly depends on the server, so the window is
  // looked for near the centre and must then match pixel for pixel.
  int differing = w * h;
  for (int dy = -8; dy <= 8 && differing; ++dy) {
    for (int dx = -8; dx <= 8 && differing; ++dx) {
      const int left = (640 - w) / 2 + dx, top = (480 - h) / 2 + dy;
      int count = 0;
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          count += screen.At(left + x, top + y) != (expected[static_cast<std::size_t>(y * w + x)] & 0xFFFFFFu);
        }
      }
      differing = std::min(differing, count);
    }
  }
  EXPECT_EQ(differing, 0);
  int ink = 0;
  for (std::uint32_t p : expected) ink += (p & 0xFF) > 0xC0;  // the light text
  EXPECT_GT(ink, 100);

  EXPECT_EQ(PressUntilExit("Return"), 1);  // 決定
}

TEST_F(OnXvfb, EscapeCancelsTheOpenDialog) {
  // "%1" counts as no folder: the program's own folder holds no game, so the
  // player is asked.
  if (std::filesystem::exists(std::string(VARNEL_BIN_DIR) + "/OpnTitle.dat")) GTEST_SKIP() << "a game beside the program";
  Start("%1");
  ASSERT_FALSE(ShootWhenDrawn().pixels.empty()) << "no dialog on the screen";
  EXPECT_EQ(Exit(200ms), -1);  // it waits for the player
  EXPECT_EQ(PressUntilExit("Escape"), 1);
}

}  // namespace
}  // namespace vn
