// The fixed counts and sizes of the game folder's files, shared by the game
// that reads them and by the display that scans them for the characters its
// glyph cache must hold, so neither side restates the other's numbers.
#pragma once

#include <cstddef>

#include "player/formats/location.h"

namespace vn {

// Item.dat, Magic.dat, Player.dat: one fixed-size record per entry.
inline constexpr int kItemCount = 128;  // items 0..127 come from the file
inline constexpr int kItemRecordSize = 26;
inline constexpr int kMagicCount = 32;
inline constexpr int kMagicRecordSize = 20;
inline constexpr int kPlayerCount = 8;
inline constexpr int kPlayerRecordSize = 56;
inline constexpr int kPlayerFileSize = 470;  // eight records, then the start data
inline constexpr int kPlayerStartDataOffset = 448;

// Enemy.dat: 32 groups of five enemies.
inline constexpr int kEnemyGroupCount = 32;
inline constexpr int kEnemiesPerGroup = 5;
inline constexpr int kEnemyRecordSize = 40;
inline constexpr int kEnemyFileSize = kEnemyGroupCount * kEnemiesPerGroup * kEnemyRecordSize;  // 6400

// Ivent00.dat .. Ivent15.dat.
inline constexpr int kEventFileCount = 16;
// The largest event file read. The format has no fixed size (a block's 64
// screens may hold any number of events); real files are some tens of KiB,
// so this leaves ample room while an endless or enormous file is refused.
inline constexpr std::size_t kEventFileLimit = 4 << 20;

// Map00.dat .. Map15.dat and MapPatn.dat.
inline constexpr int kPatternCount = 236;  // map patterns of MapPatn.dat
inline constexpr int kMapFileScreens = 8;  // screens across and down one map file
inline constexpr int kMapFileCount = 16;
inline constexpr int kMapFileBytes = kMapFileScreens * kMapFileScreens * kScreenTiles;  // 15,360

}  // namespace vn
