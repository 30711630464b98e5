/*
 * Flattens the pattern table into bytes in array order and writes the result into the game folder.
 */
#include "tools/gamefolder/mappatterns.h"

namespace gamefolder {

Bytes EncodeMapPatterns(const MapPatterns& patterns) {
  Bytes out;
  out.reserve(kMapPatternCount * 8);
  for (const MapPattern& pattern : patterns) {
    for (std::int16_t chip : pattern) {
      // Going through unsigned keeps the bit pattern of negative numbers: -2 becomes 0xFFFE and is
      // stored as FE FF.
      const auto bits = static_cast<std::uint16_t>(chip);
      out.push_back(static_cast<std::uint8_t>(bits & 0xFF));
      out.push_back(static_cast<std::uint8_t>(bits >> 8));
    }
  }
  return out;
}

void WriteMapPatterns(const std::string& folder, const MapPatterns& patterns) {
  WriteFile(Join(folder, kMapPatternFile), EncodeMapPatterns(patterns));
}

}  // namespace gamefolder
