// The program on a real X server (Xvfb): what a player sees of a refusal at
// start-up and of the open dialog, and which keys close them. Skipped where
// Xvfb, xwd or xdotool is not installed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "player/platform/imguisession.h"
#include "player/platform/messagebox.h"
#include "player/platform/programonxvfb.h"
#include "player/platform/sdlwindow.h"
#include "support/tempfolder.h"

namespace vn {
namespace {

using namespace std::chrono_literals;
using OnXvfb = testing::ProgramOnXvfb;
using testing::Screen;

TEST_F(OnXvfb, ARefusalAtStartUpIsOnTheScreenInTheJapaneseFontAndDecideClosesIt) {
  testsupport::TempFolder empty;
  Start({empty.Path()});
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
  session.ShowMessage(text);
  for (int i = 0; i < 3; ++i) {
    session.BeginFrame(0);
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
  Start({"%1"});
  ASSERT_FALSE(ShootWhenDrawn().pixels.empty()) << "no dialog on the screen";
  EXPECT_EQ(Exit(200ms), -1);  // it waits for the player
  EXPECT_EQ(PressUntilExit("Escape"), 1);
}

}  // namespace
}  // namespace vn
