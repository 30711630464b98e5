/*
 * Runs the whole game on a demo folder with a fake clock, screen and dialogs, and checks how it
 * moves between title, menu, map and reset. Opening a folder fills the global state and puts a
 * title task on the stack; each Frame call then runs one frame with the given keys held. The tests
 * look at the top task, the display mode and the globals afterwards. Several of them check that a
 * failed step leaves the running game, its data and its timer as they were.
 */
#include "player/game/rpg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "player/display/ddpalette.h"
#include "player/display/directdraw.h"
#include "player/formats/qfile.h"
#include "player/game/battle/attackresolution.h"
#include "player/game/battle/battlestate.h"
#include "player/game/battle/battletask.h"
#include "player/game/game_fixture.h"
#include "player/game/gamefoldercheck.h"
#include "player/game/gamewindows.h"
#include "player/game/maptask.h"
#include "player/game/menu/messagetask.h"
#include "player/game/records/party.h"
#include "player/game/resettask.h"
#include "player/game/script/eventtask.h"
#include "player/game/titletask.h"
#include "player/game/world/event.h"
#include "player/game/world/leftoverimages.h"
#include "player/game/world/position.h"
#include "player/platform/sjis.h"
#include "player/platform/timer.h"
#include "tools/gamefolder/files.h"

namespace vn::testing {
namespace {

using dik::kF10;
using dik::kReturn;

// Function keys have consecutive key codes, so F1's code plus the key's number gives the code.
constexpr std::uint8_t kF4 = dik::kF1 + fkey::kF4;
constexpr std::uint8_t kF9 = dik::kF1 + fkey::kF9;

class RpgTest : public GameTest {
 protected:
  void Open() {
    game->OpenGame(folder.Path());
    // A failed ASSERT here leaves only this helper; the calling test goes on.
    ASSERT_TRUE(errors.empty());
  }
  // Rewrites bytes of the demo game's Player.dat.
  void PatchPlayerFile(std::size_t offset, std::initializer_list<std::uint8_t> bytes) {
    // Takes the complete 470 bytes and writes them all back, so everything but the patched bytes
    // stays valid.
    gamefolder::Bytes file(470);
    std::FILE* f = std::fopen((folder / "Player.dat").c_str(), "rb");
    ASSERT_EQ(std::fread(file.data(), 1, file.size(), f), file.size());
    std::fclose(f);
    std::copy(bytes.begin(), bytes.end(), file.begin() + static_cast<std::ptrdiff_t>(offset));
    gamefolder::WriteFile(folder / "Player.dat", file);
  }
};

TEST_F(RpgTest, OnlyAGameAlreadyInColourIsFadedOutWhenAnotherOpens) {
  // The first game finds every game colour shown black: no fade holds back its title.
  std::uint32_t before = clock.Now();
  Open();
  // A full fade is 16 steps of 20 ms, or 320 ms on the fake clock; less than that means none was
  // run.
  EXPECT_LT(clock.Now() - before, 16u * 20u);
  // Once the title shows in colour, opening a game fades it out first.
  const auto& shown = GraphicControl->Display().Palette()->GetAllEntries();
  const auto lit = [&] {
    return std::any_of(shown.begin() + kFirstGameColour, shown.begin() + kFirstGameColour + kGameColourCount,
                       [](const PaletteEntry& e) { return e.red || e.green || e.blue; });
  };
  // The title brings in its colours while frames run. The limit of 100 keeps the test from hanging
  // if they do not come.
  for (int i = 0; i < 100 && !lit(); ++i) Frame();
  ASSERT_TRUE(lit());
  before = clock.Now();
  Open();
  EXPECT_GE(clock.Now() - before, 16u * 20u);
}

TEST_F(RpgTest, OpeningAGameStartsAtTheTitle) {
  Open();
  // The folder path ends in a slash, so the search starts before it: from "/tmp/abc/" this takes
  // "abc/", and the next line drops the slash.
  const std::string name = folder.Path().substr(folder.Path().rfind('/', folder.Path().size() - 2) + 1);
  EXPECT_EQ(caption, name.substr(0, name.size() - 1) + " - Varnel7 for Windows");
  EXPECT_EQ(game->Folder, folder.Path());
  EXPECT_EQ(game->DisplayMode, kDisplayTitle);
  EXPECT_EQ(game->TaskStack().Count(), 1u);
  EXPECT_NE(Top<TVnTitleTask>(), nullptr);
  EXPECT_TRUE(game->Timer().Enabled());
  // The new-game state comes from the start data.
  EXPECT_EQ(Gold, 100);
  EXPECT_EQ(HeroLocation.TileX, 10);
  EXPECT_EQ(HeroLocation.TileY, 6);
  EXPECT_EQ(WorldMaxX, 7);
  EXPECT_EQ(Party.Members[0], 0);
  EXPECT_EQ(ReturnLocation.ScreenX, 0);
  EXPECT_EQ(music->NewGameBgm, 3);
  // No settings file anywhere: the defaults are written beside the program.
  EXPECT_TRUE(std::filesystem::exists(program / "VarnelWin.ini"));
}

TEST_F(RpgTest, OpeningAGameDropsWhatTheGameBeforeLeftButNotTheWalkingBeat) {
  Open();
  AutoBattleChosen = true;
  CriticalHit = true;
  Escaped = true;
  // An image left behind belongs to the game that was open, so the list has to be empty after the
  // second Open.
  GarbageList.Add(HeroLocation, 3, false, true);
  AnimationPhase = 1;
  Open();
  EXPECT_FALSE(AutoBattleChosen);
  EXPECT_FALSE(CriticalHit);
  EXPECT_FALSE(Escaped);
  EXPECT_TRUE(GarbageList.Items().empty());
  EXPECT_EQ(AnimationPhase, 1);
}

TEST_F(RpgTest, AFolderThatCannotBeOpenedLeavesTheRunningGame) {
  Open();
  // The demo game starts with 100 gold, so 1234 marks the running game: it would be lost if a
  // failed opening had already loaded the start data.
  Gold = 1234;
  testsupport::TempFolder broken;
  demo::WriteDemoGame(broken.Path());
  std::filesystem::remove(broken / "Magic.dat");
  EXPECT_THROW(game->OpenGame(broken.Path()), GameFolderError);
  gamefolder::WriteFile(broken / "Magic.dat", gamefolder::Bytes(639, 0));
  EXPECT_THROW(game->OpenGame(broken.Path()), GameFolderError);
  gamefolder::WriteFile(broken / "Ivent03.dat", gamefolder::Bytes{0xFF, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_THROW(game->OpenGame(broken.Path()), GameFolderError);

  EXPECT_EQ(game->Folder, folder.Path());
  EXPECT_EQ(Gold, 1234);
  EXPECT_NE(Top<TVnTitleTask>(), nullptr);
  EXPECT_TRUE(game->Timer().Enabled());
}

TEST_F(RpgTest, ResetRereadsTheStartDataButKeepsWorldSizeAndTunes) {
  Open();
  // Two bytes, low one first: 0x0309 is 777.
  PatchPlayerFile(451, {0x09, 0x03});  // gold 777
  PatchPlayerFile(453, {9});            // new-game tune
  PatchPlayerFile(467, {15});           // world size
  Gold = 5;
  game->TaskStack().Push<TVnResetTask>();
  game->ResetGame();
  EXPECT_EQ(Gold, 777);
  // The file now says 15 for the world size and 9 for the tune. Both keep the values from opening
  // the game, 7 and 3, because a reset takes only the new-game state from the file.
  EXPECT_EQ(WorldMaxX, 7);
  EXPECT_EQ(music->NewGameBgm, 3);
  // The reset task pushed above is gone too; the stack holds a fresh title alone.
  EXPECT_EQ(game->TaskStack().Count(), 1u);
  EXPECT_NE(Top<TVnTitleTask>(), nullptr);
}

TEST_F(RpgTest, AResetWithoutAPlayerFileChangesNothing) {
  Open();
  Gold = 42;
  std::filesystem::remove(folder / "Player.dat");
  EXPECT_THROW(game->ResetGame(), GameFolderError);
  EXPECT_EQ(Gold, 42);
  EXPECT_TRUE(game->Timer().Enabled());

  // From the reset task it is reported once, and the task ends.
  game->TaskStack().Push<TVnResetTask>();
  Frame();
  // The second frame shows that the task does not try again: there is still one message, and the
  // title below it remains.
  Frame();
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_EQ(game->TaskStack().Count(), 1u);
}

TEST_F(RpgTest, OnlyAnActiveFirstEventUnderTheHeroIsQueued) {
  Open();
  TVnEventList& list = ScreenEventList(game->EventBuffers(), HeroLocation);
  const int before = list.Count();
  for (int i = 0; i < 2; ++i) {
    auto e = std::make_unique<TVnEvent>();
    e->Location = HeroLocation;
    list.Add(std::move(e));
  }
  // Moves the demo's own events one tile to the right of the hero, wrapping at the 20 tiles of a
  // screen, so that the first event under the hero is one of the two added here.
  for (int i = 0; i < before; ++i) list[i].Location.TileX = (HeroLocation.TileX + 1) % 20;  // out of the way
  list[before].Active = false;
  game->QueueEventUnderHero();
  // The first event on the tile decides. While it is inactive nothing is queued, although a second
  // one stands on the same tile.
  EXPECT_TRUE(TouchEventQueue.Empty());
  list[before].Active = true;
  game->QueueEventUnderHero();
  ASSERT_EQ(TouchEventQueue.Count(), 1);
  EXPECT_EQ(TouchEventQueue.Front(), &list[before]);
}

TEST_F(RpgTest, FunctionKeys) {
  Open();
  // F4 and F10 together: only F4, with the clock stopped while its dialog is open.
  Frame({kF4, kF10});
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(optionDialogs, 0);
  EXPECT_FALSE(clockOnDuringDialog);
  EXPECT_TRUE(game->Timer().Enabled());

  // A chosen file whose folder is no game folder is refused with start-up's message.
  testsupport::TempFolder other;
  chosenFile = other / "readme.txt";
  // A frame without keys, so that the next F4 is a new press and not one still held down.
  Frame();
  Frame({kF4});
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "Varnel7用データが見つかりません");
  EXPECT_EQ(game->Folder, folder.Path());

  Frame({kF10});
  EXPECT_EQ(optionDialogs, 1);

  // The map aids answer only on the map.
  Frame({dik::kTab});
  // Tab has no effect on the title.
  EXPECT_FALSE(game->ShowPassability);
  game->SetDisplayMode(kDisplayMap);
  Frame();
  Frame({dik::kTab});
  EXPECT_TRUE(game->ShowPassability);

  // F9 goes back to the title.
  Frame({kF9});
  EXPECT_EQ(game->DisplayMode, kDisplayTitle);
  EXPECT_NE(Top<TVnTitleTask>(), nullptr);
}

TEST_F(RpgTest, DecideInTheFirstTitleFrameSkipsTheFadeIn) {
  Open();
  const int presents = shown->PresentCount();
  const std::uint32_t before = clock.Now();
  Frame({kReturn});
  EXPECT_EQ(game->DisplayMode, kDisplayTitleMenu);
  EXPECT_LT(clock.Now() - before, 100u);  // no fade of 16 steps of 20 ms
  // The picture still has to be shown although its fade is left out.
  EXPECT_GT(shown->PresentCount(), presents);
  Frame();
  ASSERT_NE(Top<TVnTitleSelectTask>(), nullptr);
  EXPECT_TRUE(Windows().TitleSelectWindow.Visible());
}

TEST_F(RpgTest, TheTitleFadesInOnItsFirstFrameAndTheMenuStartsANewGame) {
  Open();
  const std::uint32_t before = clock.Now();
  Frame();
  EXPECT_GE(clock.Now() - before, 16u * 20u);  // the fade-in
  Frame({kReturn});
  // The decision only changes the display mode; the menu's task and window come with the following
  // frame.
  Frame();
  Frame({dik::kEscape});  // キャンセル in the menu only moves the cursor to the first line
  EXPECT_NE(Top<TVnTitleSelectTask>(), nullptr);
  Frame({kReturn});
  // Starting the game replaces the title and its menu, so the map task is the only one left.
  ASSERT_EQ(game->TaskStack().Count(), 1u);
  EXPECT_NE(Top<TVnMapTask>(), nullptr);
  EXPECT_EQ(game->DisplayMode, kDisplayMap);
  EXPECT_TRUE(game->FadeInPending);
  EXPECT_FALSE(Windows().TitleSelectWindow.Visible());
  // The first map frame flips, fades in and clears the request.
  Frame();
  EXPECT_FALSE(game->FadeInPending);
}

TEST_F(RpgTest, AFrameThatAsksForAFadeInIsNotDrawn) {
  Open();
  // Uses up the title's own fade-in, so that the count taken below changes only through the task
  // under test.
  Frame();
  struct AskFadeIn : TVnTask {
    using TVnTask::TVnTask;
    bool Run(int&, bool& yield) override {
      Game->FadeInPending = true;
      // Ends the work of this frame with the request still open, which is the state to be tested.
      yield = true;
      return false;
    }
  };
  game->TaskStack().Push<AskFadeIn>();
  const int presents = shown->PresentCount();
  Frame();
  EXPECT_EQ(shown->PresentCount(), presents);
}

TEST_F(RpgTest, AWipedPartyShowsItsMessageThenResets) {
  Open();
  EXPECT_FALSE(game->CheckPartyWiped());
  // The demo party is wiped out once this player has fainted. Nobody else in it is left standing.
  Players[0].SetHP(0);
  EXPECT_TRUE(game->CheckPartyWiped());
  const TVnMessageTask* message = Top<TVnMessageTask>();
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->Text, Sjis("全滅してしまった‥‥"));
  EXPECT_TRUE(message->WaitAtEnd);
  const std::vector<TVnTask*>& tasks = game->TaskStack().Tasks();
  ASSERT_GE(tasks.size(), 2u);
  // The reset lies directly under the message, so it runs when the message has been read and taken
  // off the stack.
  EXPECT_NE(dynamic_cast<TVnResetTask*>(tasks[tasks.size() - 2]), nullptr);
}

}  // namespace
}  // namespace vn::testing

namespace vn::testing {
namespace {

TEST_F(RpgTest, AFailingFrameIsReportedAndTheNextOneRuns) {
  Open();
  struct Failing : TVnTask {
    using TVnTask::TVnTask;
    bool Run(int&, bool&) override { throw TQFile::CantRead{}; }
  };
  game->TaskStack().Push<Failing>();
  // Lets enough time pass for a frame to be due before the timer is called by hand.
  clock.Advance(17);
  game->Timer().OnTimer(4);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "ファイルを読み込めません");
  // Removes the failing task, which would otherwise raise again. The timer then runs on without a
  // second message, so one failed frame does not stop the game.
  game->TaskStack().Clear();
  game->Timer().OnTimer(4);
  EXPECT_EQ(errors.size(), 1u);
}

}  // namespace
}  // namespace vn::testing
