/*
 * Turns the map files into one array ordered by screen and answers bounds-checked questions about
 * it. LoadMapFiles fills a buffer file by file and then copies it screen by screen into the
 * world's own order. GetTileAttribute goes through GetTile to PatternAttribute, so a place off the
 * map ends as a terrain class instead of a stray read. DrawMapScreen hands the canvas the stretch
 * of the array that holds the hero's screen.
 */
#include "player/game/world/worldmap.h"

#include <algorithm>
#include <vector>

#include "player/common/helpers.h"
#include "player/display/mapcanvas.h"
#include "player/formats/qfile.h"
#include "player/platform/gamefile.h"

namespace vn {

// 0 land, 1 water, 2 passable only for the airship.
const std::array<std::uint8_t, kPatternCount> TileAttributeTable = {
    0, 2, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 1,  // 0..19
    2, 2, 1, 1, 1, 0, 1, 2, 2, 0, 0, 0, 2, 2, 2, 0, 2, 0, 0, 0,  // 20..39
    0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 0, 2, 0, 2, 2, 0,  // 40..59
    0, 0, 2, 0, 0, 0, 2, 2, 2, 2, 2, 2, 2, 2, 0, 2, 2, 2, 0, 0,  // 60..79
    0, 2, 0, 0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2,  // 80..99
    2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 0, 2, 2, 2, 2, 2, 2,  // 100..119
    0, 0, 2, 2, 0, 2, 2, 0, 2, 2, 0, 2, 0, 0, 0, 2, 2, 0, 0, 2,  // 120..139
    0, 2, 2, 2, 0, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,  // 140..159
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 2, 2, 2,  // 160..179
    0, 2, 2, 0, 0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 0, 2,  // 180..199
    2, 2, 2, 2, 2, 0, 2, 2, 2, 2, 2, 0, 2, 2, 2, 0, 2, 0, 2, 0,  // 200..219
    2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,              // 220..235
};

std::uint8_t PatternAttribute(int pattern) {
  // kNoPattern, 255, is caught here too, which is why GetTileAttribute needs no range check of its
  // own.
  if (pattern < 0 || pattern >= kPatternCount) return kAirshipOnly;
  return TileAttributeTable[static_cast<std::size_t>(pattern)];
}

void LoadMapFiles(const std::string& folder, TVnWorldMap& world) {
  const std::string base = AddTrailingBackslash(folder);
  std::vector<std::uint8_t> blocks(world.size());
  for (int nn = 0; nn < kMapFileCount; ++nn) {
    std::uint8_t* block = blocks.data() + static_cast<std::size_t>(nn) * kMapFileBytes;
    try {
      TQFile file(FindGameFile(base, "Map" + IntToStr2(nn) + ".dat"), "rb");
      file.Read(block, kMapFileBytes);
    } catch (const TQFile::CantOpen&) {
      std::fill_n(block, kMapFileBytes, kMissingMapTile);
    } catch (const TQFile::CantRead&) {
      // A short file may already have put some of its bytes into the block, so the whole block is
      // overwritten.
      std::fill_n(block, kMapFileBytes, kMissingMapTile);
    }
  }
  // Blocks hold their screens in rows of 8; the world holds them in rows of 32.
  for (int i = 0; i < kScreenCount; ++i) {
    const int x = i % kMapScreens, y = i / kMapScreens;
    // Screen 330 is x = 10, y = 10: file 1 × 4 + 1 = 5, then row 2 and column 2 inside it, so from
    // = 5 × 15,360 + 2 × 8 × 240 + 2 × 240 = 81,120, copied to 330 × 240 = 79,200.
    const std::size_t from = static_cast<std::size_t>(((y / 8) * 4 + x / 8) * kMapFileBytes +
                                                      (y % 8) * kMapFileScreens * kScreenTiles + (x % 8) * kScreenTiles);
    std::copy_n(blocks.data() + from, kScreenTiles, world.data() + static_cast<std::size_t>(i) * kScreenTiles);
  }
}

std::uint8_t GetTile(const TVnWorldMap& world, int screenIndex, int tileX, int tileY) {
  // Each coordinate is checked by itself, since tileX 20 in row 0 would otherwise read the first
  // tile of row 1.
  if (screenIndex < 0 || screenIndex >= kScreenCount || tileX < 0 || tileX >= kScreenTilesX || tileY < 0 ||
      tileY >= kScreenTilesY) {
    return kNoPattern;
  }
  return world[static_cast<std::size_t>(screenIndex * kScreenTiles + tileY * kScreenTilesX + tileX)];
}

std::uint8_t GetTileAttribute(const TVnWorldMap& world, int screenIndex, int tileX, int tileY) {
  return PatternAttribute(GetTile(world, screenIndex, tileX, tileY));
}

void DrawMapScreen(const TVnWorldMap& world, TVnMapCanvas& canvas) {
  const int screen = HeroLocation.ScreenIndex();
  if (screen < 0 || screen >= kScreenCount) return;  // no tile of it exists
  canvas.DrawScreenTiles(std::span<const std::uint8_t, kScreenTiles>(world.data() + screen * kScreenTiles, kScreenTiles));
}

}  // namespace vn
