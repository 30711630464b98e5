// The two ways a frame reaches the window (a renderer's texture, the window's
// own surface) show the same pixels for the same game, and each frame is
// handed on only where it changed.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "player/game/game_fixture.h"
#include "player/platform/imguisession.h"
#include "player/platform/messagebox.h"
#include "player/platform/sdlpresenter.h"
#include "player/platform/sdlwindow.h"

namespace vn {
namespace {

// The demo game's frames, from the memory presenter, shown on both paths at once.
class BothPaths : public testing::GameTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sdl.Ok()) << SDL_GetError();
    game->OpenGame(folder.Path());
    ASSERT_TRUE(errors.empty());
    for (PresentPath path : {PresentPath::kRenderer, PresentPath::kWindowSurface}) {
      windows.push_back(std::make_unique<SdlWindow>(path));
      windows.back()->Show();
      presenters.push_back(std::make_unique<SdlPresenter>(*windows.back(), windowApp));
    }
    ASSERT_EQ(windows[0]->Path(), PresentPath::kRenderer);
    ASSERT_EQ(windows[1]->Path(), PresentPath::kWindowSurface);
    shown->SetObserver([this](const PresentedFrame& frame) {
      for (auto& p : presenters) p->Present(frame);
      const std::vector<std::uint32_t> a = Read(*windows[0]), b = Read(*windows[1]);
      ASSERT_EQ(a.size(), b.size());
      const int w = 640;
      for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < w; ++x) {
          const PaletteEntry& e = frame.palette[frame.pixels[y * frame.pitch + x]];
          const std::uint32_t want = 0xFF000000u | (e.red << 16) | (e.green << 8) | e.blue;
          const std::size_t i = static_cast<std::size_t>(y * w + x);
          if (a[i] != want || b[i] != want) {
            ADD_FAILURE() << "frame " << frames << " at " << x << "," << y << ": " << std::hex << a[i] << " " << b[i]
                          << " want " << want;
            return;
          }
        }
      }
      ++frames;
    });
  }
  void TearDown() override { shown->SetObserver(nullptr); }

  // The game area, or with `whole` the window's whole output, as 0xAARRGGBB.
  static std::vector<std::uint32_t> Read(SdlWindow& window, bool whole = false) {
    SDL_Renderer* r = window.Renderer();
    int w = 640, h = 480;
    if (whole) SDL_GetRendererOutputSize(r, &w, &h);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w * h));
    EXPECT_EQ(SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4), 0) << SDL_GetError();
    return pixels;
  }

  SdlSession sdl;
  Application windowApp;
  std::vector<std::unique_ptr<SdlWindow>> windows;
  std::vector<std::unique_ptr<SdlPresenter>> presenters;
  int frames = 0;
};

TEST_F(BothPaths, TitleFadeMapMessageAndDialogLookTheSame) {
  Frame();  // the title fades in: a frame for each step of the palette
  const int fadeFrames = frames;
  EXPECT_GE(fadeFrames, 16);
  Frame({dik::kReturn});
  Frame();
  Frame({dik::kReturn});  // a new game: the map fades in and the greeting starts
  for (int i = 0; i < 40; ++i) Frame();
  EXPECT_NE(Top<TVnTask>(), nullptr);
  EXPECT_GT(frames, fadeFrames + 16);

  // A message box over the game in each window, the game's frame behind it.
  std::vector<std::vector<std::uint32_t>> dialogs;
  for (auto& window : windows) {
    ImGuiSession session(*window, windowApp, "Varnel7用データが見つかりませんOK");
    session.ShowMessage("Varnel7用データが見つかりません");
    for (int i = 0; i < 3; ++i) {  // the box sizes itself in the frames before it shows
      session.BeginFrame(0);
      session.EndFrame();
    }
    dialogs.push_back(Read(*window, true));
  }
  EXPECT_EQ(dialogs[0], dialogs[1]);
  // The game takes the windows back whole.
  const int before = frames;
  Frame();
  EXPECT_EQ(frames, before + 1);
}

}  // namespace
}  // namespace vn
