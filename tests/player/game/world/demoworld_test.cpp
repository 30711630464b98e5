// The bundled demo game's world loads as the game reads it, and its story can
// be played through: every place is reached the way the story means it to be.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

#include "player/formats/instructionlength.h"
#include "player/game/game_fixture.h"
#include "player/game/gamestate.h"
#include "player/game/records/enemy.h"
#include "player/game/records/item.h"
#include "player/game/records/party.h"
#include "player/game/records/player.h"
#include "player/game/script/eventfile.h"
#include "player/game/world/event.h"
#include "player/game/world/position.h"
#include "player/game/world/worldmap.h"
#include "support/maplocation.h"
#include "support/tempfolder.h"
#include "tools/demo/demogame.h"
#include "tools/demo/demopictures.h"
#include "tools/demo/demostory.h"

namespace vn {
namespace {

TVnLocation At(int sx, int sy, int tx, int ty) { return MapLocation(sx, sy, tx, ty); }
TVnLocation At(demo::Spot s) { return At(s.screenX, s.screenY, s.tileX, s.tileY); }
// Numbers every tile of the world uniquely, so places can be kept in sets: the screen index counts
// whole screens, then come rows and columns. Tile (10, 3) of screen (2, 0) becomes 2 *
// kScreenTiles + 3 * kScreenTilesX + 10. The airship test takes such numbers apart again, so both
// must change together.
int Key(const TVnLocation& l) { return l.ScreenIndex() * kScreenTiles + l.TileY * kScreenTilesX + l.TileX; }

// Writes the demo game into a temporary folder, loads its map and events, and then asks which
// places can be reached by walking or sailing. No game is run: the story's progress is imitated by
// taking a person or a door out of a copy of the obstacles.
class DemoWorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    demo::WriteDemoGame(folder.Path());
    LoadMapFiles(folder.Path(), *world);
    LoadEventFiles(folder.Path(), *buffers);
    SetWorldSize(0);
    // Whatever stands still in its first page blocks the way: people, the
    // locked door, chests. Walkers move aside and invisible events let the
    // hero pass.
    ForEachEvent([&](const TVnEvent& event) {
      const TVnEventPage& page = event.Pages[0];
      // Only the first page counts, so an event that vanishes or opens on a later page blocks here
      // until a test removes its key.
      if (page.Graphic() != kNoGraphic && page.Move() == 0) obstacles.insert(Key(event.Location));
    });
  }
  void TearDown() override {
    ResetGameState();
  }

  void ForEachEvent(const std::function<void(const TVnEvent&)>& f) {
    for (int block = 0; block < kEventFileCount; ++block) {
      for (int list = 0; list < 64; ++list) {
        // An event file covers a block of 8 by 8 screens, with four blocks side by side. Block 5,
        // list 10 lies in row 1 * 8 + 1 = 9 and column 1 * 8 + 2 = 10, which makes screen 9 *
        // kMapScreens + 10.
        const int screen = (block / 4 * 8 + list / 8) * kMapScreens + block % 4 * 8 + list % 8;
        for (const auto& event : GetScreenList((*buffers)[static_cast<std::size_t>(block)], screen)) f(*event);
      }
    }
  }

  int Count(int sx, int sy) {
    // Counts all events in the screen's list, those without a picture included.
    return GetScreenList((*buffers)[static_cast<std::size_t>(BlockOfScreen(sx, sy))], sy * kMapScreens + sx).Count();
  }
  std::uint8_t Terrain(const TVnLocation& l) { return GetTileAttribute(*world, l.ScreenIndex(), l.TileX, l.TileY); }

  // Every place reached from `from` by steps onto places that `enter` allows.
  std::set<int> Reach(const std::vector<TVnLocation>& from, const std::function<bool(const TVnLocation&)>& enter) {
    // A flood fill: places are marked as soon as they are queued, so each new one is expanded once
    // and the search ends. The starting places are taken as reached without asking `enter`, so
    // callers have to check them.
    std::set<int> seen;
    std::vector<TVnLocation> todo = from;
    for (const auto& l : from) seen.insert(Key(l));
    while (!todo.empty()) {
      const TVnLocation here = todo.back();
      todo.pop_back();
      for (int d = 0; d < 4; ++d) {
        TVnLocation next;
        StepLocationCopy(here, d, next);
        // The order matters: a place goes into `seen` only after `enter` has allowed it. Inserted
        // earlier, blocked places would be returned as reached. A step that leaves the location
        // unchanged is dropped first.
        if (SamePlace(next, here) || !enter(next) || !seen.insert(Key(next)).second) continue;
        todo.push_back(next);
      }
    }
    return seen;
  }
  std::set<int> OnFoot(const std::vector<TVnLocation>& from, const std::set<int>& blocked) {
    // Walking needs land and a free tile; vehicles play no part, so water separates regions.
    return Reach(from, [&](const TVnLocation& l) { return Terrain(l) == kLand && !blocked.contains(Key(l)); });
  }

  testsupport::TempFolder folder;
  std::unique_ptr<TVnWorldMap> world = std::make_unique<TVnWorldMap>();
  std::unique_ptr<TVnEventBuffers> buffers = std::make_unique<TVnEventBuffers>();
  std::set<int> obstacles;
};

TEST_F(DemoWorldTest, MapAndEventFilesLoad) {
  EXPECT_EQ(GetTileAttribute(*world, 0, 10, 5), kLand);
  // Screen index 7 is the eighth screen of the top row.
  EXPECT_EQ(GetTileAttribute(*world, 7, 10, 5), kWater);
  struct Place {
    int sx, sy, events;
    const char* what;
  };
  for (const Place& p : {Place{0, 0, 8, "the village"}, Place{1, 0, 4, "the field east of it"},
                         Place{0, 1, 1, "the field south of it"}, Place{2, 0, 1, "the cave's mouth"},
                         Place{4, 0, 1, "the port"}, Place{6, 1, 2, "the airship's island"},
                         Place{6, 3, 1, "the wizard's island"}, Place{3, 3, 1, "the castle"},
                         Place{8, 0, 6, "the cave"}}) {
    EXPECT_EQ(Count(p.sx, p.sy), p.events) << p.what;
  }
}

TEST_F(DemoWorldTest, TheStoryJoinsEveryCompanionFightsTheBossAndEnds) {
  // Sets take a companion or a battle once however many pages mention it, while endings are
  // counted per instruction.
  std::set<int> joined, battles;
  int endings = 0;
  ForEachEvent([&](const TVnEvent& event) {
    const std::span<const std::uint8_t> data = GetScriptData(event);
    for (const TVnEventPage& page : event.Pages) {
      // Skips the page's first eight bytes, then goes from instruction to instruction until the
      // next page record. The bound of at + 2 keeps all three bytes read below inside the data.
      for (std::size_t at = static_cast<std::size_t>(page.Offset) + 8; at + 2 < data.size() && data[at] != kPageRecord;) {
        const std::uint8_t op = data[at], next = data[at + 1];
        // Only an instruction whose third byte has its high bit clear counts as joining.
        if (op == 'c' && (data[at + 2] & 0x80) == 0) joined.insert(next);
        if (op == 'y') battles.insert(next);
        if (op == 'q') ++endings;
        const int length = InstructionLength(op, next);
        // A length of 0 would keep the loop on the same byte for ever. The ASSERT leaves only this
        // lambda, so the remaining events are still looked at.
        ASSERT_GT(length, 0);
        at += static_cast<std::size_t>(length);
      }
    }
  });
  // The whole set is compared, so an additional companion fails as well as a missing one; for the
  // battles it is enough that the demon king is among them.
  EXPECT_EQ(joined, (std::set<int>{demo::member::kMira, demo::member::kGord, demo::member::kLina}));
  EXPECT_TRUE(battles.contains(demo::group::kDemonKing));
  EXPECT_EQ(endings, 2) << "giving in to the demon king, and beating him";
}

TEST_F(DemoWorldTest, TheSailorGuardsTheShipAndTheCaveIsReachedOnFoot) {
  const TVnLocation start = At(demo::place::kHeroStart);
  const TVnLocation pier = At(4, 0, 13, 5), sailor = At(4, 0, 12, 5);
  ASSERT_EQ(Terrain(At(demo::place::kShip)), kWater);
  const std::set<int> before = OnFoot({start}, obstacles);
  EXPECT_TRUE(before.contains(Key(At(2, 0, 10, 3)))) << "the cave's mouth";
  EXPECT_TRUE(before.contains(Key(At(1, 0, 12, 9)))) << "below the elder";
  EXPECT_FALSE(before.contains(Key(pier))) << "the sailor stands in the way";
  std::set<int> sailed = obstacles;
  // Taking the sailor off the map stands for her having joined; nothing else changes, so she alone
  // decides whether the pier is reached.
  sailed.erase(Key(sailor));
  EXPECT_TRUE(OnFoot({start}, sailed).contains(Key(pier))) << "once she has joined";
}

TEST_F(DemoWorldTest, TheCavesBackRoomLiesBehindTheLockedDoor) {
  const TVnLocation arrival = At(8, 0, 2, 10), door = At(8, 0, 8, 5), besideGord = At(8, 0, 14, 4);
  // Reach does not test its starting place, so the terrain is checked here; otherwise a walk could
  // begin in a wall.
  ASSERT_EQ(Terrain(arrival), kLand);
  const std::set<int> locked = OnFoot({arrival}, obstacles);
  EXPECT_TRUE(locked.contains(Key(At(8, 0, 2, 11)))) << "the way out";
  // The chest has to be reachable while the door is still shut, or the key would lie behind its
  // own lock.
  EXPECT_TRUE(locked.contains(Key(At(8, 0, 6, 3)))) << "in front of the key's chest";
  EXPECT_FALSE(locked.contains(Key(besideGord)));
  std::set<int> opened = obstacles;
  opened.erase(Key(door));
  EXPECT_TRUE(OnFoot({arrival}, opened).contains(Key(besideGord)));
}

TEST_F(DemoWorldTest, TheShipReachesTheAirshipAndOnlyTheAirshipReachesTheCastle) {
  const TVnLocation ship = At(demo::place::kShip), airship = At(demo::place::kAirship);
  const TVnLocation boss = At(3, 3, 9, 6);  // in front of the demon king
  // Sailing asks only for water; events are not considered as obstacles here.
  const std::set<int> sea = Reach({ship}, [&](const TVnLocation& l) { return Terrain(l) == kWater; });
  // Everywhere the party can go ashore from the ship.
  std::vector<TVnLocation> shores;
  for (int key : sea) {
    // Undoes Key: the quotient by kScreenTiles is the screen index, split into column and row by
    // kMapScreens, and the remainder is split into tile column and row by kScreenTilesX.
    const TVnLocation water = At(key / kScreenTiles % kMapScreens, key / kScreenTiles / kMapScreens,
                                 key % kScreenTilesX, key % kScreenTiles / kScreenTilesX);
    for (int d = 0; d < 4; ++d) {
      TVnLocation land;
      StepLocationCopy(water, d, land);
      // A landing must stay on the ship's screen and end on free land. Land touching several water
      // tiles is listed more than once, which only makes Reach look at it again.
      if (SameScreen(land, water) && Terrain(land) == kLand && !obstacles.contains(Key(land))) shores.push_back(land);
    }
  }
  const std::set<int> ashore = OnFoot(shores, obstacles);
  EXPECT_TRUE(ashore.contains(Key(At(6, 1, 10, 6)))) << "beside the airship";
  // The same spot cannot be walked to from the start, so the ship is really needed to get the
  // airship.
  EXPECT_FALSE(OnFoot({At(demo::place::kHeroStart)}, obstacles).contains(Key(At(6, 1, 10, 6))));
  EXPECT_EQ(Terrain(airship), kLand);
  EXPECT_EQ(Terrain(boss), kLand) << "the airship lands there";
  // Neither a landing from the ship nor the walk from the start leads to the castle, though the
  // spot itself is land.
  EXPECT_FALSE(ashore.contains(Key(boss)));
  EXPECT_FALSE(OnFoot({At(demo::place::kHeroStart)}, obstacles).contains(Key(boss)));
}

}  // namespace
}  // namespace vn

namespace vn::testing {
namespace {

// The records the story leans on, read back the way a new game opens them.
class DemoRecordsTest : public GameTest {
 protected:
  DemoRecordsTest() { game->OpenGame(folder.Path()); }
  // Inside this class the name hides the At functions above: it compares a location with a spot
  // instead of building one.
  static bool At(const TVnLocation& l, demo::Spot s) {
    return l.ScreenX == s.screenX && l.ScreenY == s.screenY && l.TileX == s.tileX && l.TileY == s.tileY;
  }
};

TEST_F(DemoRecordsTest, TheCaveKeyOpensTheLockedDoorAndTheScrollBurnsEveryEnemy) {
  // Asked before the item is added, so the yes below can only come from the cave key. The question
  // is put with the door's key number, not with the item's.
  EXPECT_FALSE(Belongings.HasKeyItem(demo::kCaveDoorKey));
  ASSERT_TRUE(Belongings.AddItem(demo::item::kCaveKey));
  // The unary plus promotes the constant, so a byte is printed as a number and not as a character.
  EXPECT_TRUE(Belongings.HasKeyItem(demo::kCaveDoorKey)) << "the door drawn as character " << +demo::picture::kLockedDoor;
  const TVnItem& scroll = ItemTable[demo::item::kFireScroll];
  // The scroll's value is used below as the magic that the enemies are tested against, which holds
  // only for an item of the magic kind.
  ASSERT_EQ(scroll.Kind, kKindMagic);
  for (int g : {demo::group::kSlimes, demo::group::kBats, demo::group::kDemonKing, demo::group::kGoblins,
                demo::group::kKnight}) {
    const TVnEnemyGroup group(g, true);
    for (const auto& e : group.Enemies) EXPECT_TRUE(e->IsAffectedBy(scroll.Value)) << "group " << g;
  }
}

TEST_F(DemoRecordsTest, TheCompanionsExistWithTheirPicturesAndTheMageHeals) {
  struct Companion {
    int member, picture;
  };
  for (const Companion c : {Companion{demo::member::kHero, demo::picture::kHero},
                            Companion{demo::member::kMira, demo::picture::kMira},
                            Companion{demo::member::kGord, demo::picture::kGord},
                            Companion{demo::member::kLina, demo::picture::kLina}}) {
    const TVnPlayer& p = Players[static_cast<std::size_t>(c.member)];
    EXPECT_FALSE(p.Name.empty()) << c.member;
    EXPECT_EQ(p.Graphic, c.picture) << c.member;
    EXPECT_GT(p.HP, 0) << c.member;
  }
  const TVnPlayer& mira = Players[demo::member::kMira];
  // Abilities share one numbering, in which spells begin at kFirstMagicAbility.
  EXPECT_TRUE(mira.CanUse(kFirstMagicAbility + demo::magic::kHeal)) << "when she joins";
  EXPECT_TRUE(mira.CanUse(kFirstMagicAbility + demo::magic::kFire));
  // Strictly more than the cost, so she can cast fire once and still has MP left.
  EXPECT_GT(mira.MP, MagicTable[demo::magic::kFire].Cost);
}

TEST_F(DemoRecordsTest, TheEventBattlesHaveTheirEnemiesAndEveryFieldItsOwn) {
  const TVnEnemyGroup boss(demo::group::kDemonKing, true), knight(demo::group::kKnight, true);
  // Stops the test before the first enemy of an empty group is read.
  ASSERT_FALSE(boss.Enemies.empty());
  EXPECT_EQ(boss.Enemies[0]->Graphic, demo::kDemonKingPicture);
  ASSERT_EQ(knight.Enemies.size(), 1u);
  EXPECT_EQ(knight.Enemies[0]->Graphic, demo::kKnightPicture);
  EXPECT_GT(boss.Enemies[0]->MaxHP, knight.Enemies[0]->MaxHP * 2);

  EXPECT_EQ(EncounterGroupAt(demo::place::kHeroStart.screenX, demo::place::kHeroStart.screenY), kNoEncounter);
  EXPECT_EQ(EncounterGroupAt(demo::screen::kCastle.screenX, demo::screen::kCastle.screenY), kNoEncounter);
  EXPECT_EQ(EncounterGroupAt(demo::screen::kCave.screenX, demo::screen::kCave.screenY), demo::group::kGoblins);
  EXPECT_EQ(EncounterGroupAt(7, 0), kNoEncounter) << "at sea";
  // Every group met at random holds enemies, and none of them is an event's.
  for (int y = 0; y < kMapScreens; ++y) {
    for (int x = 0; x < kMapScreens; ++x) {
      const int g = EncounterGroupAt(x, y);
      if (g == kNoEncounter) continue;
      EXPECT_NE(g, demo::group::kDemonKing);
      EXPECT_NE(g, demo::group::kKnight);
      EXPECT_FALSE(TVnEnemyGroup(g, true).Enemies.empty()) << x << "," << y;
    }
  }
}

TEST_F(DemoRecordsTest, TheStartDataSetsTheTunesAndTheVehicles) {
  EXPECT_EQ(SoundControl->NewGameBgm, demo::tune::kVillage);
  EXPECT_EQ(SoundControl->BattleBgm, demo::tune::kBattle);
  EXPECT_EQ(SoundControl->ShipBgm, demo::tune::kShip);
  EXPECT_EQ(SoundControl->AirshipBgm, demo::tune::kAirship);
  EXPECT_EQ(Party.ShipGraphic, demo::picture::kShip);
  EXPECT_EQ(Party.AirshipGraphic, demo::picture::kAirship);
  EXPECT_TRUE(At(HeroLocation, demo::place::kHeroStart));
  EXPECT_TRUE(At(ShipLocation, demo::place::kShip));
  EXPECT_TRUE(At(AirshipLocation, demo::place::kAirship));
  EXPECT_EQ(Party.MemberCount(), 1);
  EXPECT_EQ(Party.Members[0], demo::member::kHero);
}

}  // namespace
}  // namespace vn::testing
