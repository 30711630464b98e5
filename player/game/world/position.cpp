/*
 * Does the arithmetic of places: the world's size, the pixel position of a location and the step
 * to the next tile. A step changes the tile at once, and PixelX and PixelY make up for it by
 * drawing the mover behind its tile until StepOffset has run its course.
 */
#include "player/game/world/position.h"

namespace vn {

void SetWorldSize(std::uint8_t b) {
  // With b = 6, the last column is 2 * 8 + 7 = 23 and the last row 1 * 8 + 7 = 15.
  b &= 15;
  WorldMaxX = (b % 4) * 8 + 7;
  WorldMaxY = (b / 4) * 8 + 7;
}

int PixelX(const TVnLocation& location) {
  int x = location.TileX * kTilePixels;
  if (location.Moving) {
    // At offset 0 the mover is drawn a full tile to the left, where it came from.
    if (location.Facing == kRight) x += StepOffset - kTilePixels;
    if (location.Facing == kLeft) x += kTilePixels - StepOffset;
  }
  return x;
}

int PixelY(const TVnLocation& location) {
  int y = location.TileY * kTilePixels;
  if (location.Moving) {
    if (location.Facing == kDown) y += StepOffset - kTilePixels;
    if (location.Facing == kUp) y += kTilePixels - StepOffset;
  }
  return y;
}

namespace {

constexpr int kLastTileX = kScreenTilesX - 1;
constexpr int kLastTileY = kScreenTilesY - 1;
constexpr int kLastScreen = kMapScreens - 1;

void StepUp(TVnLocation& l) {
  if (l.TileY != 0) {
    // The order of the tests matters: wrapping at the world's top row comes before the plain step
    // to the next screen. Where no branch applies, the location stays put, which callers notice by
    // comparing places.
    --l.TileY;
  } else if (l.ScreenY == 0 && l.ScreenX <= WorldMaxX) {
    l.TileY = kLastTileY;
    l.ScreenY = WorldMaxY;
  } else if (l.ScreenY == WorldMaxY + 1 && l.ScreenX <= WorldMaxX) {
    // the world cannot be entered from below
  } else if (l.ScreenY != 0) {
    l.TileY = kLastTileY;
    --l.ScreenY;
  }
}

void StepRight(TVnLocation& l) {
  if (l.TileX != kLastTileX) {
    ++l.TileX;
  } else if (l.ScreenX == WorldMaxX && l.ScreenY <= WorldMaxY) {
    l.TileX = 0;
    l.ScreenX = 0;
  } else if (l.ScreenX != kLastScreen) {
    l.TileX = 0;
    ++l.ScreenX;
  }
}

void StepDown(TVnLocation& l) {
  if (l.TileY != kLastTileY) {
    ++l.TileY;
  } else if (l.ScreenY == WorldMaxY && l.ScreenX <= WorldMaxX) {
    l.TileY = 0;
    l.ScreenY = 0;
  } else if (l.ScreenY != kLastScreen) {
    l.TileY = 0;
    ++l.ScreenY;
  }
}

void StepLeft(TVnLocation& l) {
  if (l.TileX != 0) {
    --l.TileX;
  } else if (l.ScreenX == 0 && l.ScreenY <= WorldMaxY) {
    l.TileX = kLastTileX;
    l.ScreenX = WorldMaxX;
  } else if (l.ScreenX == WorldMaxX + 1 && l.ScreenY <= WorldMaxY) {
    // the world cannot be entered from the right
  } else if (l.ScreenX != 0) {
    l.TileX = kLastTileX;
    --l.ScreenX;
  }
}

}  // namespace

TVnLocation& StepLocation(TVnLocation& location, int direction) {
  switch (direction) {
    case kUp: StepUp(location); break;
    case kRight: StepRight(location); break;
    case kDown: StepDown(location); break;
    case kLeft: StepLeft(location); break;
    default: return location;
  }
  // Set even when the step was refused, so a changed facing does not prove a move.
  location.Facing = static_cast<std::uint8_t>(direction);
  return location;
}

void StepLocationCopy(const TVnLocation& source, int direction, TVnLocation& destination) {
  TVnLocation copy = source;
  destination = StepLocation(copy, direction);
}

}  // namespace vn
