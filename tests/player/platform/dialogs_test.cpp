// The dialogs and message boxes drawn with Dear ImGui, on SDL's dummy video
// driver: what their font can draw and which keys close them.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <stdexcept>

#include "player/platform/fontlist.h"
#include "player/platform/imguisession.h"
#include "player/platform/messagebox.h"
#include "player/platform/opendialog.h"
#include "player/platform/programfolder.h"
#include "player/platform/sdlwindow.h"
#include "player/settings/config.h"
#include "player/settings/configdialog.h"
#include "support/tempfolder.h"

namespace vn {
namespace {

class Dialogs : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(sdl.Ok()) << SDL_GetError(); }
  void TearDown() override {
    ImGuiSession::SetFrameObserver(nullptr);
    if (timer_) SDL_RemoveTimer(timer_);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    ConfigForm.reset();
  }

  // Watches every dialog frame; the presses of PressLater wait for the first
  // one, so a slow start on a busy machine cannot swallow them unseen.
  void Observe(std::function<void(const ImGuiSession&)> observer) {
    drawn = false;
    ImGuiSession::SetFrameObserver([observer](const ImGuiSession& s) {
      observer(s);
      drawn = true;
    });
  }

  // From `afterMs` on, once a dialog has drawn a frame, the key goes down and
  // up again every 50 ms while a dialog's loop runs (a press in a frame a
  // dialog does not listen in is followed by another).
  void PressLater(SDL_Scancode key, Uint32 afterMs) {
    static SDL_Scancode pressed;
    static bool down;
    pressed = key;
    down = false;
    timer_ = SDL_AddTimer(
        afterMs,
        [](Uint32, void*) -> Uint32 {
          if (!drawn) return 50;
          down = !down;
          SDL_Event e{};
          e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
          e.key.keysym.scancode = pressed;
          e.key.keysym.sym = SDL_GetKeyFromScancode(pressed);
          SDL_PushEvent(&e);
          return 50;
        },
        nullptr);
  }

  static inline std::atomic<bool> drawn{false};
  SdlSession sdl;
  Application app;
  SDL_TimerID timer_ = 0;
};

TEST_F(Dialogs, TheFontCoversTheTextsGivenAndTakesInNewOnesBeforeTheNextFrame) {
  SdlWindow window;
  ImGuiSession session(window, app, "睡眠や麻痺状態");
  EXPECT_TRUE(session.Covers("睡眠や麻痺状態 ASCII 0-9"));
  EXPECT_FALSE(session.Covers("鬱"));
  session.CoverText("鬱");
  session.BeginFrame(0);
  EXPECT_TRUE(session.Covers("鬱"));
  session.DiscardFrame();
}

TEST_F(Dialogs, OptionsBugPageDrawsEveryCharacterAndEscapeCancels) {
  ConfigForm = std::make_unique<TConfigForm>(ListGlyphFontFamilies(), 0);
  ConfigForm->ActivePage = 5;
  int frames = 0;
  bool covered = true;
  Observe([&](const ImGuiSession& s) {
    ++frames;
    covered = covered && s.Covers("睡眠や麻痺状態でも反撃するバグを再現する(C)") &&
              s.Covers("特定条件下でイベントの画像が消えずに残るバグを再現する(G)") && s.Covers("オプション設定キャンセル");
  });
  PressLater(SDL_SCANCODE_ESCAPE, 150);
  SdlWindow window;
  ShowConfigDialog(window, app, {"", ProgramDataFolder(), [] {}}, {});  // returns only once cancelled
  EXPECT_GT(frames, 0);
  EXPECT_TRUE(covered);
}

TEST_F(Dialogs, OpenDialogListsNamesInTheFontAndEscapeCancels) {
  testsupport::TempFolder folder;
  std::filesystem::create_directories(folder / "麻痺の洞窟");
  bool covered = false;
  Observe([&](const ImGuiSession& s) { covered = s.Covers("麻痺の洞窟"); });
  PressLater(SDL_SCANCODE_ESCAPE, 150);
  SdlWindow window;
  EXPECT_EQ(RunOpenDialog(window, app, folder.Path()), std::nullopt);
  EXPECT_TRUE(covered);
}

TEST_F(Dialogs, MessageBoxClosesOnDecideButNotOnTheKeyThatOpenedIt) {
  SdlWindow window;
  int frames = 0;
  Observe([&](const ImGuiSession& s) {
    ++frames;
    EXPECT_TRUE(s.Covers("Varnel7用データが見つかりませんOK"));
  });
  // A Return already on its way when the box opens is not taken as the answer.
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = SDL_SCANCODE_RETURN;
  SDL_PushEvent(&e);
  PressLater(SDL_SCANCODE_Z, 150);
  RunMessageBox(window, app, "Varnel7用データが見つかりません");
  EXPECT_GT(frames, 1);
}

TEST_F(Dialogs, AMessageRaisedInsideADialogShowsOverItAndTakesTheKeysThatCloseIt) {
  SdlWindow window;
  ImGuiSession dialog(window, app, "オプション設定");
  EXPECT_THROW(ImGuiSession(window, app), std::logic_error);  // one session at a time
  ShowMessage("設定ファイルを書けません");
  ASSERT_TRUE(dialog.MessageShowing());
  int cancelsSeenByTheDialog = 0, framesWithTheMessage = 0;
  bool closedBetweenPresses = false;
  Observe([](const ImGuiSession&) {});
  PressLater(SDL_SCANCODE_ESCAPE, 150);
  // Escape goes down and up every 50 ms: its first press closes the message;
  // the dialog sees only a later one.
  for (int frame = 0; frame < 2000 && cancelsSeenByTheDialog == 0; ++frame) {
    dialog.BeginFrame(5);
    const bool showing = dialog.MessageShowing();
    if (dialog.CancelPressed(false)) {
      ++cancelsSeenByTheDialog;
      EXPECT_FALSE(showing) << "the dialog took a key meant for the message";
    }
    dialog.EndFrame();
    framesWithTheMessage += showing;
    closedBetweenPresses = closedBetweenPresses || (showing && !dialog.MessageShowing());
  }
  EXPECT_TRUE(closedBetweenPresses);
  EXPECT_GT(framesWithTheMessage, 1);
  EXPECT_EQ(cancelsSeenByTheDialog, 1);
  EXPECT_TRUE(dialog.Covers("設定ファイルを書けません"));
}

}  // namespace
}  // namespace vn
