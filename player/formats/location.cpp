/*
 * Compares places and converts them to and from the packed screen and tile numbers; for a place on
 * the map the two directions undo each other, apart from movement and facing.
 */
#include "player/formats/location.h"

namespace vn {

bool SameScreen(const TVnLocation& a, const TVnLocation& b) {
  return a.ScreenX == b.ScreenX && a.ScreenY == b.ScreenY;
}

bool SamePlace(const TVnLocation& a, const TVnLocation& b) {
  return SameScreen(a, b) && a.TileX == b.TileX && a.TileY == b.TileY;
}

// Screen 1029 wraps to 5, giving x = 5, y = 0; tile 47 gives x = 7, y = 2.
TVnLocation PlaceLocation(unsigned screen, unsigned tile) {
  screen %= kScreenCount;
  tile %= kScreenTiles;
  TVnLocation l;
  l.ScreenX = static_cast<std::int32_t>(screen & 31);
  l.ScreenY = static_cast<std::int32_t>(screen >> 5);
  l.TileX = static_cast<std::int32_t>(tile % kScreenTilesX);
  l.TileY = static_cast<std::int32_t>(tile / kScreenTilesX);
  return l;
}

std::uint16_t ScreenNumber(const TVnLocation& location) {
  return static_cast<std::uint16_t>(location.ScreenY * kMapScreens + location.ScreenX);
}

// The last tile, 11 × 20 + 19 = 239, still fits one byte.
std::uint8_t TileNumber(const TVnLocation& location) {
  return static_cast<std::uint8_t>(location.TileY * kScreenTilesX + location.TileX);
}

}  // namespace vn
