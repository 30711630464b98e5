/*
 * Writes saved games with the game folder tools, loads them through the running game and checks
 * the global state they fill: players, party, belongings, event flags, places and music. The main
 * test then saves again and compares the two files byte for byte, so a field that is lost or moved
 * on either way shows up. Other tests cover values outside their range, files that cannot be
 * loaded, saves that cannot be written, and how slot files are found. The fixture opens the demo
 * game first, since loading works on an opened game.
 */
#include "player/game/records/savegame.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "player/game/game_fixture.h"
#include "player/game/gameswitches.h"
#include "player/game/maptask.h"
#include "player/game/records/eventflags.h"
#include "player/game/records/item.h"
#include "player/game/records/party.h"
#include "player/game/records/player.h"
#include "player/game/maptask.h"
#include "player/game/records/eventflags.h"
#include "player/game/world/position.h"
#include "player/platform/timer.h"
#include "player/platform/wholefile.h"
#include "tools/gamefolder/saves.h"

namespace vn::testing {
namespace {

// Loads a saved game from inside its Run, as the menus and quick load do.
class LoadingTask final : public TVnTask {
 public:
  // Push hands over the stack first and then the arguments given to it, here the path.
  LoadingTask(TVnTaskStack& stack, std::string path) : TVnTask(stack), path_(std::move(path)) {}
  bool Run(int&, bool&) override {
    Game->LoadGame(path_);
    return true;  // this task is gone now: touch nothing
  }

 private:
  std::string path_;
};

// Gives the fields values that would betray a mix-up: HP above 255 needs both its bytes and
// experience above 65535 needs more than two. Players 0, 1, 3 and 4 cover all four combinations of
// poison and paralysis.
gamefolder::SavedGame FullSave() {
  gamefolder::SavedGame s;
  for (std::size_t i = 0; i < s.players.size(); ++i) {
    auto& p = s.players[i];
    p.level = static_cast<std::uint8_t>(10 + i);
    p.poisoned = i % 2 == 1;
    p.paralysed = i % 3 == 1;
    p.hp = static_cast<std::uint16_t>(300 + i);
    p.mp = static_cast<std::uint16_t>(40 + i);
    p.exp = 70000 + static_cast<std::uint32_t>(i);
    p.equipment = {static_cast<std::uint8_t>(i), 1, 2, 128, 4};
  }
  s.hero = {3, 5, 19, 11};
  s.gold = 1234567;
  s.bgm = 7;
  // 255 marks an empty place in the party and loads as kNoMember.
  s.members = {2, 0, 5, 255};
  // These flags lie in three different bytes, 0, 1 and 24, counting eight flags to a byte.
  s.flags[0] = s.flags[9] = s.flags[199] = true;
  s.items[0] = 3;
  s.counts[0] = 99;
  s.items[1] = 0;
  s.counts[1] = 1;
  s.ship = {1, 2, 4, 5};
  s.airship = {6, 7, 8, 9};
  s.returnPoint = {0, 1, 2, 3};
  s.travelMode = kByShip;
  s.paletteMode = 3;
  s.returnPaletteMode = 2;
  s.returnBgm = 9;
  return s;
}

std::string ReadBytes(const std::string& path) {
  std::string bytes;
  EXPECT_EQ(ReadWholeFile(path, bytes), FileRead::Ok);
  return bytes;
}

class SaveGameTest : public GameTest {
 protected:
  void SetUp() override {
    game->OpenGame(folder.Path());
    ASSERT_TRUE(errors.empty());
    // Without vehicle commands a saved ship journey loads as being on foot, and the save in
    // FullSave is by ship.
    GameSwitches.VehicleCommandMode = true;
  }
  // Returns the path, so a call can go straight into LoadGame. Writing the same name again
  // replaces the earlier save.
  std::string Write(const gamefolder::SavedGame& save, const std::string& name = "SaveData.1") {
    gamefolder::WriteFile(folder / name, gamefolder::EncodeSavedGame(save));
    return folder / name;
  }
};

TEST_F(SaveGameTest, LoadThenSaveGivesBackEveryByte) {
  const std::string path = Write(FullSave());
  // The save holds none of these statuses and no facing. Setting them beforehand shows that
  // loading clears the statuses and turns the hero to face down, instead of leaving what the game
  // before had.
  Players[3].Sealed = Players[3].Confused = Players[3].Asleep = true;
  HeroLocation.Facing = kUp;
  // Loading throws away the whole task stack, including the task that asked for it. Running it
  // from a task inside a frame tests that path, which a direct call to LoadGame would miss.
  game->TaskStack().Push<LoadingTask>(path);
  Frame();

  ASSERT_TRUE(errors.empty());
  // Only the map task is left: the title and the loading task are both gone.
  EXPECT_EQ(game->TaskStack().Count(), 1u);
  EXPECT_NE(Top<TVnMapTask>(), nullptr);
  EXPECT_TRUE(game->Timer().Enabled());
  EXPECT_EQ(game->DisplayMode, kDisplayMap);
  EXPECT_TRUE(game->FadeInPending);
  // What the file held, field by field.
  EXPECT_EQ(Players[7].Level, 17);
  EXPECT_EQ(Players[7].HP, 307);
  EXPECT_EQ(Players[7].MP, 47);
  EXPECT_EQ(Players[7].Exp, 70007);
  EXPECT_TRUE(Players[1].Poisoned);
  EXPECT_TRUE(Players[1].Paralysed);
  EXPECT_FALSE(Players[3].Sealed || Players[3].Confused || Players[3].Asleep);
  EXPECT_EQ(HeroLocation.ScreenX, 3);
  EXPECT_EQ(HeroLocation.ScreenY, 5);
  EXPECT_EQ(HeroLocation.TileX, 19);
  EXPECT_EQ(HeroLocation.TileY, 11);
  EXPECT_EQ(HeroLocation.Facing, kDown);
  EXPECT_EQ(Gold, 1234567);
  EXPECT_EQ(music->CurrentBgm, 7);
  EXPECT_EQ(music->ReturnBgm, 9);
  EXPECT_EQ(Party.Members, (std::array<int, 4>{2, 0, 5, kNoMember}));
  EXPECT_EQ(Party.TravelMode, kByShip);
  EXPECT_EQ(Party.PaletteMode, 3);
  EXPECT_EQ(Party.ReturnPaletteMode, 2);
  EXPECT_TRUE(IsEventFlagSet(0) && IsEventFlagSet(9) && IsEventFlagSet(199));
  EXPECT_FALSE(IsEventFlagSet(1) || IsEventFlagSet(8));
  EXPECT_EQ(Belongings.ItemIds[0], 3);
  EXPECT_EQ(Belongings.Counts[0], 99);
  EXPECT_EQ(ShipLocation.TileY, 5);
  EXPECT_EQ(AirshipLocation.ScreenY, 7);
  EXPECT_EQ(ReturnLocation.TileX, 2);

  // And back: the saved file equals the one loaded.
  game->SaveGame(folder / "SaveData.2");
  // Also covers the fields not looked at one by one above, such as the equipment and the rest of
  // the three places.
  EXPECT_EQ(ReadBytes(folder / "SaveData.2"), ReadBytes(path));
}

TEST_F(SaveGameTest, ValuesBeyondTheirRangeLoadLimited) {
  struct Case {
    const char* what;
    std::int32_t gold;
    std::uint8_t travel;
    bool vehicleCommands;
    int wantGold;
    int wantTravel;
  };
  // Bad values do not refuse the save; each is brought back into range alone. Gold is held between
  // 0 and kMaxGold, and a travel mode that is unknown or not allowed by the game becomes walking.
  const Case cases[] = {
      {"negative gold", -5, kOnFoot, true, 0, kOnFoot},
      {"too much gold", 100000000, kOnFoot, true, kMaxGold, kOnFoot},
      {"unknown travel mode", 0, 3, true, 0, kOnFoot},
      {"ship without vehicle commands", 0, kByShip, false, 0, kOnFoot},
      {"airship", 0, kByAirship, true, 0, kByAirship},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gamefolder::SavedGame s;
    s.members = {0, 255, 255, 255};
    s.gold = c.gold;
    s.travelMode = c.travel;
    // Has to be set before the load, which reads it to decide whether the ship is allowed.
    GameSwitches.VehicleCommandMode = c.vehicleCommands;
    EXPECT_TRUE(game->LoadGame(Write(s)));
    EXPECT_EQ(Gold, c.wantGold);
    EXPECT_EQ(Party.TravelMode, c.wantTravel);
  }
}

TEST_F(SaveGameTest, AFlagByteHoldsItsFirstFlagInTheTopBit) {
  gamefolder::Bytes bytes = gamefolder::EncodeSavedGame({});
  // The flags start at byte 132, eight to a byte, so byte 2 of them holds flags 16 to 23. 0x81 has
  // the top and the bottom bit set, which are flags 16 and 23.
  bytes[132 + 2] = 0x81;
  gamefolder::WriteFile(folder / "tmp.dat", bytes);
  // The quick save is the file tmp.dat in the game folder, written just above.
  ASSERT_TRUE(game->LoadGame(QuickSavePath(folder.Path())));
  for (int f = 0; f < kEventFlagCount; ++f) EXPECT_EQ(IsEventFlagSet(f), f == 16 || f == 23) << f;
}

TEST_F(SaveGameTest, AMissingShortOrUnreadableSaveChangesNothing) {
  gamefolder::Bytes shortFile = gamefolder::EncodeSavedGame(FullSave());
  shortFile.resize(269);
  gamefolder::WriteFile(folder / "SaveData.4", shortFile);
  std::filesystem::create_directory(folder / "SaveData.5");
  // A save that is missing or is a directory fails quietly; one that opens but is too short is
  // reported to the player. In all three cases LoadGame returns false.
  const struct {
    const char* name;
    bool reported;
  } cases[] = {{"SaveData.3", false}, {"SaveData.4", true}, {"SaveData.5", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    errors.clear();
    const std::uint32_t before = music->CurrentBgm;
    const int gold = Gold;
    EXPECT_FALSE(game->LoadGame(folder / c.name));
    EXPECT_EQ(errors.size(), c.reported ? 1u : 0u);
    EXPECT_EQ(game->DisplayMode, kDisplayTitle);
    EXPECT_EQ(game->TaskStack().Count(), 1u);
    EXPECT_EQ(Top<TVnMapTask>(), nullptr);
    // The short file holds nearly all of FullSave, with its gold of 1234567, so unchanged gold
    // shows that nothing was taken over before the length was checked.
    EXPECT_EQ(Gold, gold);
    EXPECT_EQ(static_cast<std::uint32_t>(music->CurrentBgm), before);
    EXPECT_TRUE(game->Timer().Enabled());
  }
}

TEST_F(SaveGameTest, AFailedSaveRaisesAndKeepsTheOldFile) {
  const std::string path = Write(FullSave(), "SaveData.6");
  const std::string old = ReadBytes(path);
  // A directory in the place of the file cannot be replaced, and in the next case the folder of
  // the file does not exist.
  std::filesystem::create_directory(folder / "SaveData.7");
  EXPECT_THROW(game->SaveGame(folder / "SaveData.7"), FileWriteError);
  EXPECT_THROW(game->SaveGame(folder / "missing/SaveData.1"), FileWriteError);
  EXPECT_EQ(ReadBytes(path), old);
  // A good save replaces the whole file.
  game->SaveGame(path);
  EXPECT_EQ(ReadBytes(path).size(), static_cast<std::size_t>(kSaveRecordSize));
  // The game running here is the new game from SetUp and not the one in FullSave, so a save that
  // really replaced the file has other bytes.
  EXPECT_NE(ReadBytes(path), old);
}

TEST_F(SaveGameTest, SlotFilesAreFoundWhateverTheirCase) {
  Write(FullSave(), "SAVEDATA.2");
  // An existing file is returned with the spelling it has on disk. A free slot gets the standard
  // name, which is then used to create it.
  EXPECT_EQ(SaveSlotPath(folder.Path(), 2), folder / "SAVEDATA.2");
  EXPECT_EQ(SaveSlotPath(folder.Path(), 3), folder / "SaveData.3");
}

}  // namespace
}  // namespace vn::testing
