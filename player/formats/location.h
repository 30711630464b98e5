// Places on the world map as the game files store them: a screen of the
// 32 × 32-screen map and a tile of that screen.
#pragma once

#include <cstdint>

namespace vn {

inline constexpr int kMapScreens = 32;      // screens across and down the map
inline constexpr int kScreenTilesX = 20;    // tiles across a screen
inline constexpr int kScreenTilesY = 12;    // tiles down a screen
inline constexpr int kTilePixels = 32;
inline constexpr int kScreenCount = kMapScreens * kMapScreens;
inline constexpr int kScreenTiles = kScreenTilesX * kScreenTilesY;

// Facings and step directions.
inline constexpr std::uint8_t kUp = 0, kRight = 1, kDown = 2, kLeft = 3, kNoDirection = 4;

struct TVnLocation {
  std::int32_t ScreenX = 0;  // 0..31
  std::int32_t ScreenY = 0;  // 0..31
  std::int32_t TileX = 0;    // 0..19
  std::int32_t TileY = 0;    // 0..11
  std::uint8_t Moving = 0;   // a step towards this tile is in progress
  std::uint8_t Facing = kDown;
  std::uint8_t PatrolDir = kNoDirection;

  // ScreenY × 32 + ScreenX: the world buffer and the event lists are addressed by it.
  int ScreenIndex() const { return ScreenY * kMapScreens + ScreenX; }
};

// Same screen, and same screen and tile.
bool SameScreen(const TVnLocation& a, const TVnLocation& b);
bool SamePlace(const TVnLocation& a, const TVnLocation& b);

// A place as game files and saved games store it: a 16-bit screen number
// (x = v & 31, y = v >> 5) and a tile number (x = t mod 20, y = t div 20).
// Numbers beyond the map (screens of 1024 and more, tiles of 240 and more) are
// taken modulo its size, so a damaged file never names a place outside it.
// Moving false, facing down, no patrol direction.
TVnLocation PlaceLocation(unsigned screen, unsigned tile);
// The place's numbers back: ScreenY × 32 + ScreenX and TileY × 20 + TileX.
std::uint16_t ScreenNumber(const TVnLocation& location);
std::uint8_t TileNumber(const TVnLocation& location);

}  // namespace vn
