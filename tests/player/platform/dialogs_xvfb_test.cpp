// The dialogs of a running game on a real X server (Xvfb), as a player meets
// them: messages raised inside the options dialog, keys that close a dialog
// and do nothing else, dialogs the game does not show through, and a window
// another X client destroys. Skipped where Xvfb, xwd or xdotool is missing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "player/platform/application.h"
#include "player/platform/imguisession.h"
#include "player/platform/programonxvfb.h"
#include "player/platform/sdlwindow.h"
#include "player/settings/configdialog.h"
#include "support/tempfolder.h"
#include "tools/demo/demogame.h"
#include "tools/demo/demostory.h"
#include "tools/gamefolder/events.h"
#include "tools/gamefolder/files.h"
#include "tools/gamefolder/sjistext.h"

namespace vn {
namespace {

using namespace std::chrono_literals;
using testing::Screen;

// Where the dialogs' controls are on the 640×480 screen, in the Japanese
// font the dialogs use (IPAGothic).
struct Point {
  int x, y;
};
constexpr Point kOtherPageTab{468, 61};     // options: その他
constexpr Point kShortcutButton{58, 240};   // options, その他: 作成(M)
constexpr Point kOkButton{464, 433};        // options: OK
constexpr Point kOptionsCancel{562, 433};   // options: キャンセル
constexpr Point kOpenCancel{427, 397};      // open dialog: キャンセル
constexpr Point kAway{0, 0};                // outside every dialog
constexpr Point kBareSpot{320, 350};        // options: inside, on no control
// The options dialog's window.
constexpr int kDialogLeft = 20, kDialogTop = 20, kDialogRight = 620, kDialogBottom = 460;

// Longer than the program may write once the test has made the disk "full"
// (standard error, a file too, stays below that).
const std::string kOldSettings = "[test]\r\nbefore=" + std::string(20000, '.') + "\r\n";
constexpr rlim_t kFullDisk = 8192;

// The demo game with one person beside the hero's start, who speaks and then
// starts a battle when spoken to; nobody walks about, so the map changes
// only as the hero marks time.
void WriteStillGame(const std::string& folder) {
  using namespace gamefolder;
  demo::WriteDemoGame(folder);
  const EventPage blank{BlankPage(), Script()};
  EventFileBuilder events;
  events.Event({{EventPage{HomePage(0, 0, 9, 6, demo::picture::kElder),
                           Script().Message(SjisText("腕試しだ！かかってこい！")).Battle(demo::group::kSlimes).End()},
                 blank, blank, blank}});
  events.Raw(Bytes(4, ':'));  // the reader leaves the last four bytes unexamined
  WriteFile(Join(folder, EventFileName(0)), events.bytes());
}

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Where the game is when a dialog opens over it: on the map, at a message
// (the old man's), or at a battle text (the hero's first blow).
enum class GameState { kMap, kMessage, kBattleText };

// The program in a folder of its own (its settings file beside it, as in a
// user's copy) on the still game.
class DialogsOnXvfb : public testing::ProgramOnXvfb {
 protected:
  void SetUp() override {
    ProgramOnXvfb::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    WriteStillGame(game.Path());
    for (const char* file : {"varnelwin", "libvarnelg.so", "libsonnik.so"}) {
      std::filesystem::copy_file(std::string(VARNEL_BIN_DIR) + "/" + file, program / file);
    }
    std::ofstream(program / "VarnelWin.ini", std::ios::binary) << kOldSettings;
    std::filesystem::create_directories(home / "Desktop");
  }

  void StartGame() {
    Start({game.Path()}, {"HOME=" + home.Path(), "XDG_CONFIG_HOME=" + home / ".config"}, program / "varnelwin");
  }
  std::string Settings() const { return FileText(program / "VarnelWin.ini"); }

  // `key` pressed until the screen leaves `looks` (a press can fall between
  // two frames of a busy machine); then the screen once steady.
  Screen PressUntilChanged(const std::string& key, const std::vector<Screen>& looks) {
    for (int attempt = 0; attempt < 4; ++attempt) {
      Key(key);
      for (int i = 0; i < 25; ++i) {
        if (!Among(Shoot(), looks)) return ShootWhenSteady();
        std::this_thread::sleep_for(200ms);
      }
    }
    ADD_FAILURE() << key << " changed nothing on the screen";
    return Shoot();
  }
  // `key` held down until the screen leaves `looks`, then let go; the screen
  // once steady. The map reads the direction held only when the hero's step
  // ends (every 267 ms at the default speed): a shorter press falls between
  // two step ends now and then, and any press of a set length can when a
  // busy machine delays the frames.
  Screen HoldUntilChanged(const std::string& key, const std::vector<Screen>& looks) {
    KeyDown(key);
    bool changed = false;
    for (int i = 0; i < 100 && !changed; ++i) {
      changed = !Among(Shoot(), looks);
      if (!changed) std::this_thread::sleep_for(200ms);
    }
    KeyUp(key);
    if (!changed) ADD_FAILURE() << key << " held changed nothing on the screen";
    return ShootWhenSteady();
  }
  static bool Among(const Screen& s, const std::vector<Screen>& looks) {
    return std::find(looks.begin(), looks.end(), s) != looks.end();
  }
  // A pause between two shots of a screen that changes in a steady rhythm.
  // The pauses vary: on a busy machine a shot and a fixed pause can add up
  // to the rhythm's period (a hero marking time changes every 267 ms), and
  // every shot would then catch the same look.
  static void PauseBetweenShots(int i) {
    static constexpr std::chrono::milliseconds kPauses[] = {250ms, 110ms, 170ms, 60ms};
    std::this_thread::sleep_for(kPauses[static_cast<std::size_t>(i) % std::size(kPauses)]);
  }
  // Every look the screen takes while nothing is pressed: shots until none
  // has brought a new look for 12 shots (a hero marking time has two).
  std::vector<Screen> Looks() {
    std::vector<Screen> looks{ShootWhenSteady()};
    for (int quiet = 0, i = 0; quiet < 12 && i < 80; ++i) {
      PauseBetweenShots(i);
      Screen s = Shoot();
      if (Among(s, looks)) {
        ++quiet;
      } else {
        looks.push_back(std::move(s));
        quiet = 0;
      }
    }
    return looks;
  }
  // Whether the screen comes back among `looks` and stays there for 1 s. A
  // present of several rectangles can be caught half done by one shot, so
  // only two shots in a row away from `looks` count as leaving them.
  bool BackAmong(const std::vector<Screen>& looks) {
    bool back = false;
    for (int i = 0; i < 50 && !back; ++i) {
      back = Among(Shoot(), looks);
      if (!back) std::this_thread::sleep_for(200ms);
    }
    int away = 0;
    for (int i = 0; (i < 6 || away > 0) && back; ++i) {
      PauseBetweenShots(i);
      away = Among(Shoot(), looks) ? 0 : away + 1;
      back = away < 2;
    }
    return back;
  }

  // From the title picture, the title menu and a new game.
  void To(GameState state) {
    ASSERT_FALSE(ShootWhenDrawn().pixels.empty()) << "nothing on the screen";
    const Screen title = PressUntilChanged("Return", {ShootWhenSteady()});
    PressUntilChanged("Return", {title});
    if (state == GameState::kMap) return;
    HoldUntilChanged("Left", Looks());  // the hero turns to the old man, and speaks to him
    const Screen message = PressUntilChanged("Return", Looks());
    if (state == GameState::kMessage) return;
    // The battle, 戦う, the first enemy: the text of the blow waits for a key.
    const Screen menu = PressUntilChanged("Return", {message});
    const Screen enemies = PressUntilChanged("Return", {menu});
    PressUntilChanged("Return", {enemies});
  }

  testsupport::TempFolder game, program, home;
};

TEST_F(DialogsOnXvfb, MessagesInsideTheOptionsDialogShowOverItAndTheProgramGoesOn) {
  // A file-size limit stands for a full disk: a longer write fails with
  // EFBIG once the signal that would end the program is ignored, which the
  // program inherits.
  struct IgnoreFileSizeSignal {
    IgnoreFileSizeSignal() { signal(SIGXFSZ, SIG_IGN); }
    ~IgnoreFileSizeSignal() { signal(SIGXFSZ, SIG_DFL); }
  } ignore;
  // The shortcut's success on its page; OK while the settings file cannot be
  // written, the disk being full. Each message shows over the dialog, 決定
  // closes it, and the dialog is back as it was (nothing was applied).
  struct Case {
    Point button;
    const char* said;
    bool diskFull;
  } cases[] = {{kShortcutButton, "デスクトップに\nショートカットを作成しました。", false},
               {kOkButton, "Cannot create file", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    StartGame();
    const std::vector<Screen> title{ShootWhenDrawn(), ShootWhenSteady()};
    MoveMouse(kAway.x, kAway.y);
    PressUntilChanged("F10", title);
    if (c.diskFull) {
      const pid_t pid = Program();
      ASSERT_NE(pid, 0);  // 0 would limit this process
      struct rlimit full {kFullDisk, kFullDisk};
      ASSERT_EQ(prlimit(pid, RLIMIT_FSIZE, &full, nullptr), 0);
    } else {
      Click(kOtherPageTab.x, kOtherPageTab.y);
    }
    // A click on a bare spot of the dialog before each look takes the mouse
    // off the buttons (ImGui learns where the mouse is from clicks here).
    Click(kBareSpot.x, kBareSpot.y);
    const Screen before = ShootWhenSteady();
    Click(c.button.x, c.button.y);
    ASSERT_TRUE(Said(c.said)) << ErrorText();
    EXPECT_NE(ShootWhenChangedFrom(before), before) << "the message is not on the screen";
    Key("Return");
    Click(kBareSpot.x, kBareSpot.y);
    EXPECT_TRUE(BackAmong({before}));
    EXPECT_EQ(Settings(), kOldSettings);
    if (Exit(0ms) != -1) {
      ADD_FAILURE() << "the program has ended: " << ErrorText();
      continue;
    }
    Key("Escape");
    EXPECT_TRUE(BackAmong(title));
    EXPECT_EQ(Exit(0ms), -1) << ErrorText();
    Stop();
  }
  EXPECT_TRUE(std::filesystem::exists(home / "Desktop/" +
                                      std::filesystem::path(game.Path()).parent_path().filename().string() + ".desktop"));
}

class DialogKeysOnXvfb : public DialogsOnXvfb, public ::testing::WithParamInterface<GameState> {};

TEST_P(DialogKeysOnXvfb, KeysThatCloseADialogLeaveTheGameAsItWas) {
  StartGame();
  ASSERT_NO_FATAL_FAILURE(To(GetParam()));
  const std::vector<Screen> looks = Looks();
  // Each dialog closed each way; the mouse stays off the dialogs meanwhile.
  struct Close {
    const char* dialogKey;
    const char* key;  // or a click at `at`
    Point at;
  } closes[] = {{"F10", nullptr, kOptionsCancel}, {"F10", "Escape", {}}, {"F4", nullptr, kOpenCancel}, {"F4", "Escape", {}}};
  for (const Close& close : closes) {
    MoveMouse(kAway.x, kAway.y);
    const Screen dialog = PressUntilChanged(close.dialogKey, looks);
    // Pressed again only while the dialog still shows.
    for (int attempt = 0; attempt < 3 && Shoot() == dialog; ++attempt) {
      close.key ? Key(close.key) : Click(close.at.x, close.at.y);
      for (int i = 0; i < 25 && Shoot() == dialog; ++i) std::this_thread::sleep_for(200ms);
    }
    ASSERT_TRUE(BackAmong(looks)) << close.dialogKey << " closed with " << (close.key ? close.key : "キャンセル");
  }
}

INSTANTIATE_TEST_SUITE_P(States, DialogKeysOnXvfb,
                         ::testing::Values(GameState::kMap, GameState::kMessage, GameState::kBattleText),
                         [](const ::testing::TestParamInfo<GameState>& info) {
                           return std::string(info.param == GameState::kMap       ? "OnTheMap"
                                              : info.param == GameState::kMessage ? "AtAMessage"
                                                                                   : "AtABattleText");
                         });

TEST_F(DialogsOnXvfb, TheOptionsDialogHidesTheBattleBehindIt) {
  StartGame();
  ASSERT_NO_FATAL_FAILURE(To(GameState::kBattleText));
  MoveMouse(kAway.x, kAway.y);
  const Screen shown = PressUntilChanged("F10", {ShootWhenSteady()});

  // The same dialog drawn here over black, off screen.
  std::vector<std::uint32_t> expected(640 * 480);
  {
    SdlSession sdl;
    ASSERT_TRUE(sdl.Ok());
    Application app;
    SdlWindow window(640, 480, "Varnel7 for Windows");
    int frames = 0;
    ImGuiSession::SetFrameObserver([&](const ImGuiSession&) {
      if (++frames != 5) return;
      SDL_RenderReadPixels(window.Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, expected.data(), 640 * 4);
      SDL_Event escape{};
      escape.type = SDL_KEYDOWN;
      escape.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
      SDL_PushEvent(&escape);
    });
    ShowConfigDialog(window, app, {game.Path(), program.Path(), [] {}}, {});
    ImGuiSession::SetFrameObserver(nullptr);
    ConfigForm.reset();
  }
  int differing = 0;
  for (int y = kDialogTop; y < kDialogBottom; ++y) {
    for (int x = kDialogLeft; x < kDialogRight; ++x) {
      differing += shown.At(x, y) != (expected[static_cast<std::size_t>(y * 640 + x)] & 0xFFFFFFu);
    }
  }
  EXPECT_EQ(differing, 0) << "the battle shows through the dialog";
}

TEST_F(DialogsOnXvfb, AWindowDestroyedByAnotherClientEndsTheProgramAsItsCloseButtonDoes) {
  for (const bool inDialog : {false, true}) {
    StartGame();
    const std::vector<Screen> title{ShootWhenDrawn(), ShootWhenSteady()};
    if (inDialog) PressUntilChanged("F10", title);
    ASSERT_EQ(OnDisplay("xdotool search --name 'Varnel7 for Windows' windowclose"), 0);
    ASSERT_EQ(Exit(30s), 0) << (inDialog ? "in the options dialog: " : "") << ErrorText();
    EXPECT_EQ(Settings(), kOldSettings);
  }
}

}  // namespace
}  // namespace vn
