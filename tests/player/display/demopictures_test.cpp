// The bundled demo game has a picture for everything its world shows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "player/display/imagebuffer.h"
#include "player/display/owner_fixture.h"
#include "player/game/gamestate.h"
#include "player/game/script/eventfile.h"
#include "player/game/world/event.h"
#include "player/game/world/worldmap.h"

namespace vn::testing {
namespace {

class DemoPicturesTest : public OwnerTest {
 protected:
  void SetUp() override {
    const std::string command = std::string(VARNEL_BIN_DIR) + "/vnmakegame '" + folder.Path() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    owner->LoadGraphics(folder.Path());
  }
  void TearDown() override { ResetGameState(); }

  // Pixels of index `index` in the 32×32 cell at (x, y).
  static int CountIn(TVnDDSurface& s, int x, int y, std::uint8_t index) {
    return Count(s, Bounds(x, y, 32, 32), index);
  }
  // Pixels of `chip` that are transparent.
  int ClearInChip(int chip) {
    return Count(owner->ChipSheet(), Bounds(16 * (chip % 32), 16 * (chip / 32), 16, 16), kTransparentIndex);
  }
};

TEST_F(DemoPicturesTest, EverythingTheWorldShowsHasAPicture) {
  auto world = std::make_unique<TVnWorldMap>();
  LoadMapFiles(folder.Path(), *world);
  std::set<int> patterns(world->begin(), world->end());
  auto buffers = std::make_unique<TVnEventBuffers>();
  LoadEventFiles(folder.Path(), *buffers);
  std::set<int> characters;
  for (const auto& event : GetScreenList((*buffers)[0], 0)) {
    for (const TVnEventPage& page : event->Pages) {
      if (page.IsBlank()) continue;
      const int g = page.Graphic();
      if (g >= 64 && g < 99) patterns.insert(ObjectPatternTable[static_cast<std::size_t>(g - 64)]);
      if (g < 64) characters.insert(g);
    }
  }
  EXPECT_GE(patterns.size(), 6u);
  EXPECT_EQ(characters, (std::set<int>{1, 2, 3, 4}));

  // Map tiles are drawn opaque: their chips have no hole.
  for (int p : patterns) {
    for (int chip : owner->Patterns()[static_cast<std::size_t>(p)]) {
      ASSERT_TRUE(chip >= 0 && chip < 512) << "pattern " << p;
      EXPECT_EQ(ClearInChip(chip), 0) << "pattern " << p << " chip " << chip;
    }
  }
  // People show in every facing and phase, and on both object sheets; a
  // figure covers a good part of its cell and leaves the rest transparent.
  characters.insert(0);  // the hero
  for (int n : characters) {
    TVnDDSurface& sheet = owner->CharacterSheet(n / 16);
    for (int frame = 0; frame < 8; ++frame) {
      const int clear = CountIn(sheet, 64 * (n % 8) + 32 * (frame % 2), 128 * (n % 16 / 8) + 32 * (frame / 2), 10);
      EXPECT_TRUE(clear > 400 && clear < 900) << "character " << n << " frame " << frame << ": " << clear;
    }
    for (int half : {0, 128}) {
      const int clear = CountIn(owner->ObjectSheet(), 32 * (n % 16), 32 * (n / 16) + half, 10);
      EXPECT_TRUE(clear > 400 && clear < 900) << "object " << n << ": " << clear;
    }
  }
  // A different picture for each way a character faces.
  TVnDDSurface& hero = owner->CharacterSheet(0);
  for (int facing = 1; facing < 4; ++facing) {
    int differing = 0;
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) differing += At(hero, x, y) != At(hero, x, 32 * facing + y);
    }
    EXPECT_GT(differing, 20) << facing;
  }
}

TEST_F(DemoPicturesTest, TitleAndEnemiesHavePictures) {
  auto buffer = std::make_unique<TVnImageBuffer>();
  LoadImageSet(*buffer, folder / "OpnTitle.dat", 4);
  std::set<int> colours(buffer->Pixels.begin(), buffer->Pixels.end());
  EXPECT_GE(colours.size(), 12u);
  for (int enemy : {0, 1}) owner->LoadEnemyPicture(enemy, enemy);
  owner->UploadEnemySurface();
  for (int enemy : {0, 1}) {
    const int clear = Count(owner->EnemySheet(), Bounds(80 * enemy, 0, 80, 96), 10);
    EXPECT_TRUE(clear > 2000 && clear < 6000) << enemy << ": " << clear;
  }
  for (const auto& colours : {owner->TitleColours(), owner->MapColours(), owner->BattleColours()}) {
    EXPECT_NE(colours, TVnGameColours{});
  }
}

}  // namespace
}  // namespace vn::testing
