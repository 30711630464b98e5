// MapPatn.dat: the 236 map patterns, each four signed 16-bit little-endian chip
// numbers (top-left, top-right, bottom-left, bottom-right 16×16 chip of the
// 32×32 pattern), 1888 bytes.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "tools/gamefolder/files.h"

namespace gamefolder {

inline constexpr int kMapPatternCount = 236;
using MapPattern = std::array<std::int16_t, 4>;
using MapPatterns = std::array<MapPattern, kMapPatternCount>;

inline const char* const kMapPatternFile = "MapPatn.dat";

Bytes EncodeMapPatterns(const MapPatterns& patterns);
void WriteMapPatterns(const std::string& folder, const MapPatterns& patterns);

}  // namespace gamefolder
