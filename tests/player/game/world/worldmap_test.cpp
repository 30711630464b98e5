/*
 * Checks the loading, reading and drawing of the world map against map files written into a
 * temporary folder. The world is one flat buffer of 1024 screens, 32 across and 32 down, with 240
 * bytes to a screen (20 tiles by 12). Sixteen files of 64 screens fill it in 8 by 8 blocks, four
 * blocks to a row. The tests write or damage files, load them, then compare buffer bytes, terrain
 * classes or the patterns a recording canvas received.
 */
#include "player/game/world/worldmap.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "player/game/gamestate.h"
#include "support/recordingcanvas.h"
#include "support/tempfolder.h"
#include "tools/gamefolder/maps.h"

namespace vn {
namespace {

using gamefolder::Bytes;

class WorldMapTest : public ::testing::Test {
 protected:
  // HeroLocation is global and one test moves it, so the game state is reset on both sides of a
  // test to keep the order of tests irrelevant.
  void SetUp() override { ResetGameState(); }
  void TearDown() override { ResetGameState(); }

  testsupport::TempFolder folder;
  TVnWorldMap world{};
};

// Map file n with a byte of its own at every offset.
Bytes NumberedMapFile(int n) {
  Bytes bytes(15360);
  // Values stay in 0 to 250. The same tile one screen on differs by 240 * 7 + 1 = 1681, which is
  // 175 modulo 251, so a block copied to the wrong screen shows up.
  for (std::size_t k = 0; k < bytes.size(); ++k) bytes[k] = static_cast<std::uint8_t>((k * 7 + n * 31 + k / 240) % 251);
  return bytes;
}

std::uint8_t WorldByte(const TVnWorldMap& world, int x, int y, int tx, int ty) {
  return world[static_cast<std::size_t>((y * 32 + x) * 240 + ty * 20 + tx)];
}

TEST_F(WorldMapTest, EachFileFillsItsBlockOfScreens) {
  for (int n = 0; n < 16; ++n) gamefolder::WriteFile(folder / gamefolder::MapFileName(n), NumberedMapFile(n));
  LoadMapFiles(folder.Path(), world);
  for (int n = 0; n < 16; ++n) {
    const Bytes file = NumberedMapFile(n);
    for (int cy = 0; cy < 8; ++cy) {
      for (int cx = 0; cx < 8; ++cx) {
        for (int t = 0; t < 240; ++t) {
          // File 6, for example, covers screens 16 to 23 across (6 % 4 * 8) and 8 to 15 down (6 /
          // 4 * 8).
          ASSERT_EQ(WorldByte(world, n % 4 * 8 + cx, n / 4 * 8 + cy, t % 20, t / 20), file[(cy * 8 + cx) * 240 + t])
              << "file " << n << " screen " << cx << "," << cy << " tile " << t;
        }
      }
    }
  }
  // Screen (9, 17) is screen 1 of row 1 of file 09, at file offset 9 × 240.
  EXPECT_EQ(WorldByte(world, 9, 17, 0, 0), NumberedMapFile(9)[2160]);
  EXPECT_EQ(WorldByte(world, 9, 17, 19, 11), NumberedMapFile(9)[2160 + 239]);
}

TEST_F(WorldMapTest, MissingOrShortFilesBecomeOpenSeaAndTheRestStillLoads) {
  for (int n = 0; n < 16; ++n) gamefolder::WriteFile(folder / gamefolder::MapFileName(n), NumberedMapFile(n));
  std::filesystem::remove(folder / "Map05.dat");
  Bytes shortFile = NumberedMapFile(6);
  // One byte short, at 15359, is enough to turn the whole block into sea; the bytes that are there
  // are not used.
  shortFile.pop_back();
  gamefolder::WriteFile(folder / "Map06.dat", shortFile);
  Bytes longFile = NumberedMapFile(7);
  // A byte too many does no harm: the block still loads from the first 15360.
  longFile.push_back(0xEE);
  gamefolder::WriteFile(folder / "Map07.dat", longFile);
  std::filesystem::remove(folder / "Map08.dat");
  // A folder bearing the map file's name counts as a missing file.
  std::filesystem::create_directory(folder / "Map08.dat");
  std::filesystem::rename(folder / "Map09.dat", folder / "mAP09.DAT");  // found whatever its case

  LoadMapFiles(folder.Path(), world);
  for (int n = 0; n < 16; ++n) {
    const bool sea = n == 5 || n == 6 || n == 8;
    const Bytes file = NumberedMapFile(n);
    for (int cy = 0; cy < 8; ++cy) {
      for (int cx = 0; cx < 8; ++cx) {
        // Steps of 17 sample 15 tiles per screen, spread over its rows and columns.
        for (int t = 0; t < 240; t += 17) {
          ASSERT_EQ(WorldByte(world, n % 4 * 8 + cx, n / 4 * 8 + cy, t % 20, t / 20),
                    sea ? 3 : file[(cy * 8 + cx) * 240 + t])
              << "file " << n;
        }
      }
    }
  }
}

TEST_F(WorldMapTest, NoMapFilesAtAllGiveSeaEverywhere) {
  // A filler other than 3 proves that loading overwrites old contents even where no file exists.
  world.fill(0x55);
  LoadMapFiles(folder.Path(), world);
  for (std::uint8_t b : world) ASSERT_EQ(b, 3);
  EXPECT_EQ(GetTileAttribute(world, 1023, 19, 11), kWater);
}

TEST_F(WorldMapTest, TerrainClassOfPatterns) {
  const struct {
    int pattern;
    std::uint8_t terrain;
  } cases[] = {
      {0, kLand},          {1, kAirshipOnly},   {2, kLand},          {3, kWater},         {17, kWater},
      {18, kAirshipOnly},  {19, kWater},        {25, kLand},         {26, kWater},        {29, kLand},
      {31, kLand},         {32, kAirshipOnly},  {54, kLand},         {70, kAirshipOnly},  {113, kLand},
      {145, kAirshipOnly}, {146, kWater},       {174, kWater},       {175, kLand},        {198, kLand},
      {220, kAirshipOnly}, {221, kLand},        {235, kLand},        {236, kAirshipOnly}, {255, kAirshipOnly},
  };
  for (const auto& c : cases) {
    // Screen 37, column 6, row 5 is byte 37 * 240 + 106 = 8986; the call below takes the column
    // before the row.
    world[static_cast<std::size_t>(37 * 240 + 5 * 20 + 6)] = static_cast<std::uint8_t>(c.pattern);
    EXPECT_EQ(GetTileAttribute(world, 37, 6, 5), c.terrain) << c.pattern;
    EXPECT_EQ(PatternAttribute(c.pattern), c.terrain) << c.pattern;
  }
}

TEST_F(WorldMapTest, PlacesOutsideTheBufferAreNoTiles) {
  // Pattern 0 is land, so an airship-only answer cannot have come from a byte in the buffer.
  world.fill(0);
  const struct {
    int screen, tx, ty;
  } cases[] = {{1024, 0, 0}, {-1, 0, 0}, {1023, 20, 0}, {1023, 0, 12}, {0, -1, 0}, {0, 0, -1}, {1 << 30, 5, 5}};
  // Column 20 of screen 1023 would still index a byte inside the buffer, so column and row need
  // checks of their own, and 1 << 30 times 240 would overflow an int.
  for (const auto& c : cases) {
    EXPECT_EQ(GetTile(world, c.screen, c.tx, c.ty), kNoPattern);
    EXPECT_EQ(GetTileAttribute(world, c.screen, c.tx, c.ty), kAirshipOnly);
  }
}

TEST_F(WorldMapTest, DrawsTheHerosScreenAndLeavesOutPatternsWithoutPicture) {
  world.fill(7);
  gamefolder::WorldMapWriter writer(7);
  writer.SetTile(2, 1, 0, 0, 40);
  writer.SetTile(2, 1, 19, 11, 235);
  writer.SetTile(2, 1, 4, 3, 236);
  writer.SetTile(2, 1, 5, 3, 250);
  writer.Write(folder.Path());
  LoadMapFiles(folder.Path(), world);
  HeroLocation.ScreenX = 2;
  HeroLocation.ScreenY = 1;

  testsupport::RecordingCanvas canvas;
  DrawMapScreen(world, canvas);
  // 240 tiles less the two with patterns 236 and 250; 235 is still drawn.
  ASSERT_EQ(canvas.patterns.size(), 238u);
  const auto& first = canvas.patterns.front();
  EXPECT_EQ(first.x, 0);
  EXPECT_EQ(first.y, 0);
  EXPECT_EQ(first.pattern, 40);
  const auto& last = canvas.patterns.back();
  EXPECT_EQ(last.x, 19 * 32);
  EXPECT_EQ(last.y, 11 * 32);
  EXPECT_EQ(last.pattern, 235);
  for (const auto& p : canvas.patterns) {
    EXPECT_FALSE(p.transparent);
    EXPECT_FALSE(p.y == 3 * 32 && (p.x == 4 * 32 || p.x == 5 * 32));
  }
}

}  // namespace
}  // namespace vn
