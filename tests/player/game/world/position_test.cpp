#include "player/game/world/position.h"

#include <gtest/gtest.h>

#include "player/game/gamestate.h"
#include "support/maplocation.h"

namespace vn {
namespace {

class PositionTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetGameState(); }
  void TearDown() override { ResetGameState(); }
};

TVnLocation At(int sx, int sy, int tx, int ty) { return MapLocation(sx, sy, tx, ty); }

struct StepCase {
  int worldSize;
  TVnLocation from;
  int direction;
  TVnLocation to;  // facing ignored here: every step faces its direction
};

TEST_F(PositionTest, StepsWrapAroundTheWorldAndStopAtItsEdgesFromOutside) {
  const StepCase cases[] = {
      // world of 8 × 8 screens
      {0, At(3, 0, 5, 0), kUp, At(3, 7, 5, 11)},          // wraps to the bottom row
      {0, At(0, 5, 0, 4), kLeft, At(7, 5, 19, 4)},        // wraps to the right column
      {0, At(7, 2, 19, 4), kRight, At(0, 2, 0, 4)},       // wraps to the left column
      {0, At(4, 7, 6, 11), kDown, At(4, 0, 6, 0)},        // wraps to the top row
      {0, At(8, 3, 0, 4), kLeft, At(8, 3, 0, 4)},         // cannot enter from the right
      {0, At(3, 8, 2, 0), kUp, At(3, 8, 2, 0)},           // cannot enter from below
      {0, At(10, 8, 2, 0), kUp, At(10, 7, 2, 11)},        // outside to outside
      {0, At(10, 0, 2, 0), kUp, At(10, 0, 2, 0)},         // top edge of the map
      {0, At(31, 20, 19, 3), kRight, At(31, 20, 19, 3)},  // right edge of the map
      {0, At(9, 31, 4, 11), kDown, At(9, 31, 4, 11)},     // bottom edge of the map
      {0, At(8, 9, 0, 3), kLeft, At(7, 9, 19, 3)},        // outside, below the world: free
      {0, At(12, 3, 0, 3), kLeft, At(11, 3, 19, 3)},      // outside, right of the world
      {0, At(3, 5, 7, 6), kRight, At(3, 5, 8, 6)},        // inside a screen only the tile changes
      {0, At(3, 5, 7, 6), kUp, At(3, 5, 7, 5)},
      // world of 16 × 24 screens (byte 9: MaxX 15, MaxY 23)
      {9, At(15, 23, 19, 11), kRight, At(0, 23, 0, 11)},
      {9, At(15, 23, 19, 11), kDown, At(15, 0, 19, 0)},
      {9, At(16, 2, 0, 0), kLeft, At(16, 2, 0, 0)},
      {9, At(3, 24, 0, 0), kUp, At(3, 24, 0, 0)},
      // world of 32 × 32 screens: every edge wraps
      {15, At(31, 4, 19, 2), kRight, At(0, 4, 0, 2)},
      {15, At(0, 4, 0, 2), kLeft, At(31, 4, 19, 2)},
      {15, At(6, 0, 1, 0), kUp, At(6, 31, 1, 11)},
      {15, At(6, 31, 1, 11), kDown, At(6, 0, 1, 0)},
  };
  for (const StepCase& c : cases) {
    SetWorldSize(static_cast<std::uint8_t>(c.worldSize));
    TVnLocation l = c.from;
    l.Moving = 1;
    l.PatrolDir = 3;
    const TVnLocation& result = StepLocation(l, c.direction);
    EXPECT_EQ(&result, &l);
    SCOPED_TRACE(testing::Message() << "world " << c.worldSize << " from (" << c.from.ScreenX << "," << c.from.ScreenY
                                    << " " << c.from.TileX << "," << c.from.TileY << ") dir " << c.direction);
    EXPECT_EQ(l.ScreenX, c.to.ScreenX);
    EXPECT_EQ(l.ScreenY, c.to.ScreenY);
    EXPECT_EQ(l.TileX, c.to.TileX);
    EXPECT_EQ(l.TileY, c.to.TileY);
    EXPECT_EQ(l.Facing, c.direction);  // a blocked step still turns
    EXPECT_EQ(l.Moving, 1);
    EXPECT_EQ(l.PatrolDir, 3);
  }
}

TEST_F(PositionTest, WorldSizeByte) {
  const struct {
    int b, maxX, maxY;
  } cases[] = {{0, 7, 7}, {1, 15, 7}, {4, 7, 15}, {15, 31, 31}, {0x13, 31, 7}, {0xFF, 31, 31}};
  for (const auto& c : cases) {
    SetWorldSize(static_cast<std::uint8_t>(c.b));
    EXPECT_EQ(WorldMaxX, c.maxX) << c.b;
    EXPECT_EQ(WorldMaxY, c.maxY) << c.b;
  }
}

TEST_F(PositionTest, OtherDirectionsChangeNothing) {
  for (int direction : {4, -1, 255}) {
    TVnLocation l = At(3, 0, 5, 0);
    l.Facing = kLeft;
    StepLocation(l, direction);
    EXPECT_EQ(l.ScreenY, 0);
    EXPECT_EQ(l.TileY, 0);
    EXPECT_EQ(l.Facing, kLeft);
  }
}

TEST_F(PositionTest, StepCopyLeavesTheSourceAlone) {
  const TVnLocation source = At(0, 0, 0, 0);
  TVnLocation ahead;
  StepLocationCopy(source, kLeft, ahead);
  EXPECT_EQ(ahead.ScreenX, 7);
  EXPECT_EQ(ahead.TileX, 19);
  EXPECT_EQ(ahead.Facing, kLeft);
  EXPECT_EQ(source.ScreenX, 0);
  EXPECT_EQ(source.Facing, kDown);
}

TEST_F(PositionTest, PixelPositionLagsBehindAStep) {
  StepOffset = 8;
  const struct {
    int facing;
    bool moving;
    int x, y;
  } cases[] = {
      {kRight, true, 5 * 32 + 8 - 32, 3 * 32}, {kLeft, true, 5 * 32 + 32 - 8, 3 * 32},
      {kDown, true, 5 * 32, 3 * 32 + 8 - 32},  {kUp, true, 5 * 32, 3 * 32 + 32 - 8},
      {kRight, false, 5 * 32, 3 * 32},          {kNoDirection, true, 5 * 32, 3 * 32},
  };
  for (const auto& c : cases) {
    TVnLocation l = At(0, 0, 5, 3);
    l.Facing = static_cast<std::uint8_t>(c.facing);
    l.Moving = c.moving;
    EXPECT_EQ(PixelX(l), c.x) << c.facing;
    EXPECT_EQ(PixelY(l), c.y) << c.facing;
  }
}

}  // namespace
}  // namespace vn
