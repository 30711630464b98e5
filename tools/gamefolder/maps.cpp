/*
 * Holds the whole world as one flat array of screens and cuts it into sixteen files. Tile access
 * and file extraction both go through one offset function, which also does the range checks.
 */
#include "tools/gamefolder/maps.h"

#include <stdexcept>

namespace gamefolder {

namespace {

constexpr int kScreenBytes = kTilesX * kTilesY;

// Each screen's 240 tiles are contiguous, which lets MapFile copy a screen in one piece. Screen
// (1, 2), tile (3, 4) is at (2 × 32 + 1) × 240 + 4 × 20 + 3 = 15683.
std::size_t TileOffset(int screenX, int screenY, int tileX, int tileY) {
  if (screenX < 0 || screenX >= kWorldScreens || screenY < 0 || screenY >= kWorldScreens || tileX < 0 ||
      tileX >= kTilesX || tileY < 0 || tileY >= kTilesY) {
    throw std::out_of_range("no such tile on the world map");
  }
  return static_cast<std::size_t>((screenY * kWorldScreens + screenX) * kScreenBytes + tileY * kTilesX + tileX);
}

}  // namespace

std::string MapFileName(int n) { return "Map" + std::string(n < 10 ? "0" : "") + std::to_string(n) + ".dat"; }

WorldMapWriter::WorldMapWriter(std::uint8_t fill)
    : tiles_(static_cast<std::size_t>(kWorldScreens * kWorldScreens * kScreenBytes), fill) {}

void WorldMapWriter::SetTile(int screenX, int screenY, int tileX, int tileY, std::uint8_t pattern) {
  tiles_[TileOffset(screenX, screenY, tileX, tileY)] = pattern;
}

// A screen outside the world throws at the first tile, before anything is changed.
void WorldMapWriter::FillScreen(int screenX, int screenY, std::uint8_t pattern) {
  for (int ty = 0; ty < kTilesY; ++ty)
    for (int tx = 0; tx < kTilesX; ++tx) SetTile(screenX, screenY, tx, ty, pattern);
}

std::uint8_t WorldMapWriter::Tile(int screenX, int screenY, int tileX, int tileY) const {
  return tiles_[TileOffset(screenX, screenY, tileX, tileY)];
}

Bytes WorldMapWriter::MapFile(int n) const {
  if (n < 0 || n >= 16) throw std::out_of_range("map files are numbered 0..15");
  Bytes file;
  file.reserve(kMapFileSize);
  for (int cy = 0; cy < 8; ++cy) {
    for (int cx = 0; cx < 8; ++cx) {
      // n % 4 is the block column and n / 4 the block row, so file 6 begins at screen (16, 8).
      const std::size_t from = TileOffset(n % 4 * 8 + cx, n / 4 * 8 + cy, 0, 0);
      file.insert(file.end(), tiles_.begin() + static_cast<std::ptrdiff_t>(from),
                  tiles_.begin() + static_cast<std::ptrdiff_t>(from + kScreenBytes));
    }
  }
  return file;
}

void WorldMapWriter::Write(const std::string& folder) const {
  for (int n = 0; n < 16; ++n) WriteFile(Join(folder, MapFileName(n)), MapFile(n));
}

}  // namespace gamefolder
