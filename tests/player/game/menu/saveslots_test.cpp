/*
 * Checks the summaries of the eight save slots against the files behind them. The slot tests write
 * SaveData files with a fixed modification time, have RefreshSaveDataList read the folder into
 * SaveSummaries, and then compare the texts or count the pixels that DrawSummary leaves on the
 * back buffer. The longest test also loads each file, which holds summary and load to the same
 * rules on length, party and level. The last test checks the timing of BlinkPhase on its own.
 */
#include "player/game/menu/saveslots.h"

#include <gtest/gtest.h>
#include <utime.h>

#include <filesystem>
#include <optional>

#include "player/common/helpers.h"
#include "player/display/ddsurface.h"
#include "player/display/directdraw.h"
#include "player/game/game_fixture.h"
#include "player/game/gamestate.h"
#include "player/game/records/party.h"
#include "player/game/records/player.h"
#include "player/platform/sjis.h"
#include "support/surfacepixels.h"
#include "tools/gamefolder/saves.h"

namespace vn::testing {
namespace {

class SaveSlotsTest : public GameTest {
 protected:
  void SetUp() override {
    ResetGameState();
    game->OpenGame(folder.Path());
    // A fatal failure in SetUp skips the test body, so no test runs on a game that reported errors
    // while opening.
    ASSERT_TRUE(errors.empty());
  }
  void TearDown() override { ResetGameState(); }

  // A save in slot `slot` written at 2026-03-04 13:05:07 local time.
  void WriteSlot(int slot, std::array<std::uint8_t, 4> members, std::uint8_t leaderLevel = 12) {
    gamefolder::SavedGame s;
    s.members = members;
    // The first member is an index into the eight players; 255, an empty place, must not be used
    // as one.
    if (members[0] < 8) s.players[members[0]].level = leaderLevel;
    WriteAt(slot, gamefolder::EncodeSavedGame(s));
  }
  void WriteAt(int slot, const gamefolder::Bytes& bytes) {
    const std::string path = folder / ("SaveData." + std::to_string(slot));
    gamefolder::WriteFile(path, bytes);
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 4;
    t.tm_hour = 13;
    t.tm_min = 5;
    t.tm_sec = 7;
    // With -1, mktime works out itself whether summer time applies, so the hour stays 13 on the
    // local clock.
    t.tm_isdst = -1;
    utimbuf times{};
    times.actime = times.modtime = std::mktime(&t);
    ASSERT_EQ(::utime(path.c_str(), &times), 0);
  }
  TVnDDSurface& Back() { return *GraphicControl->Display().BackBuffer(); }
  // Pixels of the 32 × 32 picture place at x that are not black.
  int PictureAt(int x) { return 32 * 32 - testsupport::CountPixels(Back(), {x, 400, x + 32, 432}, 0); }
};

TEST_F(SaveSlotsTest, EachSlotIsReadOnItsOwn) {
  // The files are stamped at second 7 and the text shows 06, which fits the two-second steps of a
  // DOS file time.
  const std::string date = "2026/03/04 13/05/06";
  WriteSlot(1, {0, 255, 255, 255});
  WriteSlot(2, {255, 0, 255, 255});  // an empty party: the date alone
  WriteAt(3, gamefolder::Bytes(100, 0));
  WriteSlot(4, {0, 9, 255, 255});  // a byte naming no player is left out
  std::filesystem::create_directory(folder / "SaveData.6");
  WriteSlot(7, {0, 1, 255, 3}, 5);
  gamefolder::Bytes almost = gamefolder::EncodeSavedGame({});
  almost.pop_back();
  WriteAt(8, almost);

  RefreshSaveDataList(folder.Path());

  // The level takes four Shift_JIS bytes: １２ fills them with two wide digits, while ５ needs two
  // and gets two plain spaces in front.
  const struct {
    bool valid;
    std::string text;
  } want[] = {
      {true, Sjis(date + "　アレン　レベル１２")},
      {true, date},
      {false, ""},
      {true, Sjis(date + "　アレン　レベル１２")},
      {false, ""},  // missing
      {false, ""},  // a folder
      {true, Sjis(date + "　アレン　レベル  ５")},
      {false, ""},  // one byte short of a whole save
  };
  // Entry i belongs to slot i + 1, and the trace prints the slot number.
  for (std::size_t i = 0; i < SaveSummaries.size(); ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(SaveSummaries[i].Valid, want[i].valid);
    EXPECT_EQ(SaveSummaries[i].Text, want[i].text);
  }
  EXPECT_EQ(SaveSummaries[6].Level, 5);
  // Party holds the bytes as saved, including the 3 behind the empty place, which drawing leaves
  // out.
  EXPECT_EQ(SaveSummaries[6].Party, (std::array<std::uint8_t, 4>{0, 1, 255, 3}));
}

TEST_F(SaveSlotsTest, TheSummaryDrawsTheMembersUpToTheFirstEmptyPlace) {
  // The same player twice gives two pictures; the 0 behind the 255 gives none.
  WriteSlot(1, {0, 0, 255, 0});
  WriteSlot(2, {255, 255, 255, 255});
  WriteAt(3, gamefolder::Bytes(10, 0));
  RefreshSaveDataList(folder.Path());

  Back().Clear(0);
  DrawSummary(SaveSummaries[0], 0);
  EXPECT_GT(PictureAt(512), 0);
  EXPECT_GT(PictureAt(544), 0);
  EXPECT_EQ(PictureAt(576), 0);
  EXPECT_EQ(PictureAt(608), 0);
  EXPECT_GT(32 * 400 - testsupport::CountPixels(Back(), {32, 416, 432, 432}, 0), 0);

  // These are indexes: 1 is slot 2, whose party is empty, and 2 is slot 3, whose file is too
  // short.
  for (int slot : {1, 2}) {
    Back().Clear(0);
    DrawSummary(SaveSummaries[static_cast<std::size_t>(slot)], 0);
    EXPECT_EQ(PictureAt(512), 0) << slot;
  }
  // The buffer still holds the last round, slot 3: a summary that is not valid leaves the whole
  // strip black, without even a date.
  EXPECT_EQ(testsupport::CountPixels(Back(), {0, 400, 640, 480}, 0), 640 * 80);
}

// A slot shows a summary exactly when its file loads, and the summary shows
// the leader, level and party that the load brings in. A file shorter than a
// whole save is refused by both, whatever part of it the summary would need;
// a longer one is read up to its record; a party byte that names no player
// is left out by both and the members behind it move up.
TEST_F(SaveSlotsTest, ASlotShowsASummaryExactlyWhenItsFileLoads) {
  const auto save = [](std::array<std::uint8_t, 4> members, std::uint8_t level = 12) {
    gamefolder::SavedGame s;
    // Each player gets the level, so the expected text holds whoever ends up as leader.
    for (auto& p : s.players) p.level = level;
    s.members = members;
    return gamefolder::EncodeSavedGame(s);
  };
  const auto cut = [](gamefolder::Bytes b, std::size_t size) {
    // Shortens the copy, or lengthens it with 0x1A bytes when size is beyond its end.
    b.resize(size, 0x1A);
    return b;
  };
  const gamefolder::Bytes whole = save({0, 1, 255, 255});
  struct Case {
    const char* name;
    std::optional<gamefolder::Bytes> file;  // none: a folder of that name
    bool loads;                             // and so shows a summary
    std::array<int, 4> party;               // as loaded and drawn
    const char* level;                      // as shown
  };
  const std::array<int, 4> none{255, 255, 255, 255};
  const Case cases[] = {
      {"a folder", std::nullopt, false, none, ""},
      {"100 bytes", cut(whole, 100), false, none, ""},
      {"131 bytes", cut(whole, 131), false, none, ""},
      {"132 bytes: the party is there", cut(whole, 132), false, none, ""},
      {"200 bytes", cut(whole, 200), false, none, ""},
      {"269 bytes", cut(whole, 269), false, none, ""},
      {"a whole save", whole, true, {0, 1, 255, 255}, "１２"},
      {"a whole save and padding", cut(whole, 384), true, {0, 1, 255, 255}, "１２"},
      {"member 200 between two", save({0, 200, 1, 255}), true, {0, 1, 255, 255}, "１２"},
      {"leader 200", save({200, 1, 2, 255}), true, {1, 2, 255, 255}, "１２"},
      {"nobody named", save({200, 201, 9, 254}), true, none, ""},
      {"members after the first empty place", save({2, 255, 1, 0}), true, {2, 255, 255, 255}, "１２"},
      {"a level beyond 99", save({3, 255, 255, 255}, 150), true, {3, 255, 255, 255}, "９９"},
  };
  const std::string path = folder / "SaveData.1";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case before may have left a folder, which a file could not be written over.
    std::filesystem::remove_all(path);
    if (c.file) {
      WriteAt(1, *c.file);
    } else {
      std::filesystem::create_directory(path);
    }
    RefreshSaveDataList(folder.Path());
    const TVnSaveData& summary = SaveSummaries[0];
    Back().Clear(0);
    DrawSummary(summary, 0);
    int pictures = 0;
    while (pictures < 4 && PictureAt(512 + 32 * pictures) > 0) ++pictures;

    // Player 4 is in none of the expected parties, so finding him afterwards means that the load
    // left the party alone.
    const std::array<std::uint8_t, 4> before{4, 255, 255, 255};
    Party.SetMembers(before);
    errors.clear();
    EXPECT_EQ(game->LoadGame(path), c.loads);
    // A folder is refused like a missing file, without an error; a file that is too short gives
    // exactly one.
    EXPECT_EQ(errors.size(), c.loads || !c.file ? 0u : 1u) << "a damaged file is reported";

    EXPECT_EQ(summary.Valid, c.loads);
    const std::array<int, 4> unchanged{4, 255, 255, 255};
    EXPECT_EQ(Party.Members, c.loads ? c.party : unchanged);
    int members = 0;
    while (members < 4 && c.party[static_cast<std::size_t>(members)] != 255) ++members;
    EXPECT_EQ(pictures, members);
    std::string text;
    if (c.loads) {
      text = "2026/03/04 13/05/06";
      // Without a leader the text ends after the date, as in the case where no byte names a
      // player.
      if (members > 0) {
        const TVnPlayer& leader = Players[static_cast<std::size_t>(c.party[0])];
        text += "　" + SjisToUtf8(leader.Name) + "　レベル" + c.level;
        // Ties the expected text to the loaded player: the saved 150 must have become 99 in
        // Players too.
        EXPECT_EQ(SjisToUtf8(FormatWideNumber(leader.Level, 4)), c.level) << "the level the load gives";
      }
    }
    EXPECT_EQ(SjisToUtf8(summary.Text), text);
  }
}

TEST(BlinkPhase, ChangesEveryTwoHundredSixtySixAndTwoThirdsMilliseconds) {
  const struct {
    std::uint32_t now;
    bool second;
  } cases[] = {{0, false}, {266, false}, {267, true}, {533, true}, {534, false}, {800, true}, {0xFFFFFFFFu, true}};
  // The phase is the parity of now × 3 / 800, rounded down: 533 gives 1 and 534 gives 2, so the
  // picture changes back there. The largest value gives 16106127, which is odd.
  for (const auto& c : cases) EXPECT_EQ(BlinkPhase(c.now), c.second) << c.now;
}

}  // namespace
}  // namespace vn::testing
