// The world map files Map00.dat .. Map15.dat: each a block of 8 × 8 screens of
// 20 × 12 one-byte tiles, file nn holding screens x (nn mod 4) × 8 .. + 7 and
// y (nn div 4) × 8 .. + 7.
#pragma once

#include <cstdint>
#include <string>

#include "tools/gamefolder/files.h"

namespace gamefolder {

inline constexpr int kWorldScreens = 32;
inline constexpr int kTilesX = 20;
inline constexpr int kTilesY = 12;
inline constexpr int kMapFileSize = 8 * 8 * kTilesX * kTilesY;  // 15,360

// "Map" + nn in two digits + ".dat".
std::string MapFileName(int n);

// The whole 32 × 32-screen world, written as the sixteen map files.
class WorldMapWriter {
 public:
  explicit WorldMapWriter(std::uint8_t fill = 0);

  void SetTile(int screenX, int screenY, int tileX, int tileY, std::uint8_t pattern);
  void FillScreen(int screenX, int screenY, std::uint8_t pattern);
  std::uint8_t Tile(int screenX, int screenY, int tileX, int tileY) const;

  // The 15,360 bytes of map file n (0..15).
  Bytes MapFile(int n) const;
  // Writes all sixteen files into `folder`.
  void Write(const std::string& folder) const;

 private:
  Bytes tiles_;  // screen (x, y) at (y × 32 + x) × 240
};

}  // namespace gamefolder
