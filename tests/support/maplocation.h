// A place on the world map for tests: screen column and row, tile column and
// row, facing down and standing still.
#pragma once

#include "player/formats/location.h"

namespace vn {

inline TVnLocation MapLocation(int screenX, int screenY, int tileX, int tileY) {
  TVnLocation l;
  l.ScreenX = screenX;
  l.ScreenY = screenY;
  l.TileX = tileX;
  l.TileY = tileY;
  return l;
}

}  // namespace vn
