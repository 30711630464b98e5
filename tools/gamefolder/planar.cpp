/*
 * Splits one-byte colours into bit planes, testing one of the low four bits for each plane; higher
 * bits are ignored.
 */
#include "tools/gamefolder/planar.h"

#include <stdexcept>

namespace gamefolder {

Bytes EncodePlanar(const Bytes& colours, int width, int height, int count) {
  const std::size_t n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  // Only the pixel total has to be a multiple of 8, since rows follow each other without padding.
  if (n % 8 != 0 || colours.size() != n * static_cast<std::size_t>(count)) {
    throw std::invalid_argument("EncodePlanar: size does not match");
  }
  Bytes out(n / 2 * static_cast<std::size_t>(count), 0);
  for (int i = 0; i < count; ++i) {
    const std::uint8_t* src = colours.data() + n * static_cast<std::size_t>(i);
    std::uint8_t* image = out.data() + n / 2 * static_cast<std::size_t>(i);
    for (std::size_t j = 0; j < n; ++j) {
      for (int p = 0; p < 4; ++p) {
        // In an 80 × 96 image a plane takes 960 bytes, so pixel 10 with colour 5 (bits 0 and 2)
        // sets 0x20 in bytes 1 and 1921.
        if (src[j] & (1 << p)) image[static_cast<std::size_t>(p) * n / 8 + j / 8] |= static_cast<std::uint8_t>(0x80 >> (j % 8));
      }
    }
  }
  return out;
}

}  // namespace gamefolder
