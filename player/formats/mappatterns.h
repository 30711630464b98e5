// The map patterns of a game folder (MapPatn.dat): each of the 236 patterns is
// a 32×32 square of four 16×16 map chips.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "player/formats/gamefiles.h"

namespace vn {

inline constexpr int kMapChipCount = 512;  // chips of MapChip.dat

// The map pattern shown for event pictures 64..98.
extern const std::array<std::uint8_t, 35> ObjectPatternTable;

// Chip numbers of the top-left, top-right, bottom-left and bottom-right quarter.
// Numbers outside 0..511 name no chip.
using TVnMapPattern = std::array<std::int16_t, 4>;
using TVnMapPatterns = std::array<TVnMapPattern, kPatternCount>;

// The file holds at least this many bytes; only these are read.
inline constexpr std::size_t kMapPatternFileBytes = kPatternCount * 8;  // 1888

// Reads the patterns (four signed 16-bit little-endian chip numbers each) from
// the first 1888 bytes of the file. Throws TQFile::CantOpen when the file
// cannot be opened and TQFile::CantRead when it is shorter; `patterns` is then
// unchanged.
void ReadMapPatterns(const std::string& path, TVnMapPatterns& patterns);

}  // namespace vn
