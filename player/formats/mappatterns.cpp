#include "player/formats/mappatterns.h"

#include "player/formats/qfile.h"

namespace vn {

void ReadMapPatterns(const std::string& path, TVnMapPatterns& patterns) {
  std::array<std::uint8_t, kMapPatternFileBytes> bytes;
  TQFile(path, "rb").Read(bytes.data(), bytes.size());
  for (std::size_t p = 0; p < patterns.size(); ++p) {
    for (std::size_t q = 0; q < 4; ++q) {
      const std::size_t at = p * 8 + q * 2;
      patterns[p][q] = static_cast<std::int16_t>(bytes[at] | bytes[at + 1] << 8);
    }
  }
}

}  // namespace vn
