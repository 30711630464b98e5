/*
 * Holds the picture-to-pattern table and decodes the pattern file from a byte buffer, eight bytes
 * to a pattern.
 */
#include "player/formats/mappatterns.h"

#include "player/formats/qfile.h"

namespace vn {

const std::array<std::uint8_t, 35> ObjectPatternTable = {
    1,  2,  3,   18,  21,  31,  70,  76,  37,  38,  39,  40,  58,  54,  113, 120, 121, 122,
    133, 140, 184, 41, 42, 85, 81, 100, 101, 128, 129, 130, 186, 231, 124, 211, 71,
};

void ReadMapPatterns(const std::string& path, TVnMapPatterns& patterns) {
  std::array<std::uint8_t, kMapPatternFileBytes> bytes;
  // The whole read comes before the first assignment, so an exception here leaves `patterns`
  // untouched.
  TQFile(path, "rb").Read(bytes.data(), bytes.size());
  for (std::size_t p = 0; p < patterns.size(); ++p) {
    for (std::size_t q = 0; q < 4; ++q) {
      const std::size_t at = p * 8 + q * 2;
      // The cast restores the sign: bytes FF FF become -1, not 65535.
      patterns[p][q] = static_cast<std::int16_t>(bytes[at] | bytes[at + 1] << 8);
    }
  }
}

}  // namespace vn
