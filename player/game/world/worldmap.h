// The world map: 32 × 32 screens of 20 × 12 one-byte tiles, each the number of
// a map pattern, read once per game folder from sixteen map files of 8 × 8
// screens; the built-in terrain class of every pattern; the drawing of the
// hero's screen.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "player/formats/gamefiles.h"
#include "player/formats/mappatterns.h"
#include "player/game/world/position.h"

namespace vn {

class TVnMapCanvas;

inline constexpr std::uint8_t kMissingMapTile = 3;                                      // open sea
inline constexpr std::uint8_t kNoPattern = 0xFF;

// Terrain classes.
inline constexpr std::uint8_t kLand = 0, kWater = 1, kAirshipOnly = 2;

// Screen (x, y) starts at byte (y × 32 + x) × 240; its tile (tx, ty) is byte ty × 20 + tx.
using TVnWorldMap = std::array<std::uint8_t, kScreenCount * kScreenTiles>;

// The world of the open game folder.
extern TVnWorldMap& WorldMap;

// Terrain class of each map pattern 0..235.
extern const std::array<std::uint8_t, kPatternCount> TileAttributeTable;

// Terrain class of a pattern; a pattern outside the table (236 and above) is
// impassable except for the airship.
std::uint8_t PatternAttribute(int pattern);

// Reads Map00.dat .. Map15.dat of `folder` into `world`. A file that is missing
// or shorter than 15,360 bytes fills its 64 screens with tile 3; the others are
// still read. Bytes after the first 15,360 are ignored.
void LoadMapFiles(const std::string& folder, TVnWorldMap& world);

// The pattern number of a tile and its terrain class. A screen outside 0..1023
// or a tile outside the screen is no tile: pattern kNoPattern, class 2, and
// nothing outside the world buffer is read.
std::uint8_t GetTile(const TVnWorldMap& world, int screenIndex, int tileX, int tileY);
std::uint8_t GetTileAttribute(const TVnWorldMap& world, int screenIndex, int tileX, int tileY);

// Draws the 20 × 12 tiles of the hero's screen, tile (tx, ty) opaque at pixel
// (tx × 32, ty × 32). A tile whose pattern is outside the table draws nothing.
void DrawMapScreen(const TVnWorldMap& world, TVnMapCanvas& canvas);

}  // namespace vn
