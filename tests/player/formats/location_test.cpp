/*
 * Checks how PlaceLocation splits a screen number and a tile number into column and row, and that
 * ScreenNumber and TileNumber put them together again.
 */
#include "player/formats/location.h"

#include <gtest/gtest.h>

namespace vn {
namespace {

TEST(Location, PlacesOutsideTheMapAreReducedIntoIt) {
  const struct {
    // Screens run 32 to a row and tiles 20: 1024 + 65 wraps to 65 = 2 * 32 + 1, so column 1 of row
    // 2.
    unsigned screen, tile;
    int sx, sy, tx, ty;
  } cases[] = {
      {0, 0, 0, 0, 0, 0},
      {33, 21, 1, 1, 1, 1},
      {1023, 239, 31, 31, 19, 11},
      {1024 + 65, 240 + 45, 1, 2, 5, 2},
      {0xFFFF, 0xFF, 31, 31, 15, 0},
  };
  for (const auto& c : cases) {
    const TVnLocation l = PlaceLocation(c.screen, c.tile);
    EXPECT_EQ(l.ScreenX, c.sx) << c.screen;
    EXPECT_EQ(l.ScreenY, c.sy) << c.screen;
    EXPECT_EQ(l.TileX, c.tx) << c.tile;
    EXPECT_EQ(l.TileY, c.ty) << c.tile;
    EXPECT_EQ(l.Facing, kDown);
    EXPECT_EQ(l.PatrolDir, kNoDirection);
    EXPECT_EQ(l.Moving, 0);
    EXPECT_EQ(ScreenNumber(l), c.screen % 1024);
    EXPECT_EQ(TileNumber(l), c.tile % 240);
  }
}

}  // namespace
}  // namespace vn
