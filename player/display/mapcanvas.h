// What the map and its events are drawn on. The map and event code decides what
// goes where; the picture owner does the copying (adding the drawing origin and
// clipping) by implementing this. Tests record the calls.
#pragma once

#include <cstdint>
#include <span>

#include "player/formats/gamefiles.h"
#include "player/formats/location.h"

namespace vn {

class TVnMapCanvas {
 public:
  virtual ~TVnMapCanvas() = default;
  // A 32 × 32 map pattern (0..235) with its top-left corner at (x, y) of the back buffer.
  virtual void DrawPattern(int x, int y, int pattern, bool transparent) = 0;
  // A screen of 20 × 12 patterns, row by row, each opaque at its tile's
  // pixel position; a number outside the table draws nothing there.
  virtual void DrawScreenTiles(std::span<const std::uint8_t, kScreenTiles> patterns) {
    for (int i = 0; i < kScreenTiles; ++i) DrawPatternTile(i, patterns[static_cast<std::size_t>(i)]);
  }
  // An event's picture: a character 0..63, a map picture 64..98, or 99 (nothing
  // but the optional outline box), turned in `facing` when `turned`.
  virtual void DrawEventGraphic(int x, int y, int graphic, int facing, int phase, bool turned,
                                bool transparentPattern) = 0;

 protected:
  // Tile i of a screen, as DrawScreenTiles draws it one by one.
  void DrawPatternTile(int i, int pattern) {
    if (pattern < kPatternCount) DrawPattern(i % kScreenTilesX * kTilePixels, i / kScreenTilesX * kTilePixels, pattern, false);
  }
};

}  // namespace vn
