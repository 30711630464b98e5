#include "imagelib/planardecode.h"

#include <cstring>

namespace vg {

namespace {

// The colours of the eight pixels of plane byte k.
void ColoursOfByte(const std::uint8_t* planes, std::uint32_t planeSize, std::uint32_t k, std::uint8_t colours[8]) {
  const unsigned b0 = planes[k];
  const unsigned b1 = planes[planeSize + k];
  const unsigned b2 = planes[2 * planeSize + k];
  const unsigned b3 = planes[3 * planeSize + k];
  for (int i = 0; i < 8; ++i) {
    const int shift = 7 - i;
    colours[i] = static_cast<std::uint8_t>(((b0 >> shift) & 1) | (((b1 >> shift) & 1) << 1) |
                                           (((b2 >> shift) & 1) << 2) | (((b3 >> shift) & 1) << 3));
  }
}

}  // namespace

void DecodeIndexed8(const std::uint8_t* planes, std::uint32_t n, std::uint8_t* out) {
  const std::uint32_t planeSize = n / 8;
  for (std::uint32_t k = 0; k < planeSize; ++k) ColoursOfByte(planes, planeSize, k, out + 8 * k);
  // Pixels past the last whole plane byte (when n is no multiple of 8) have no bits.
  std::memset(out + 8 * planeSize, 0, n - 8 * planeSize);
}

void DecodePacked4(const std::uint8_t* planes, std::uint32_t n, std::uint8_t* out) {
  const std::uint32_t planeSize = n / 8;
  std::uint8_t colours[8];
  for (std::uint32_t k = 0; k < planeSize; ++k) {
    ColoursOfByte(planes, planeSize, k, colours);
    for (int i = 0; i < 4; ++i) out[4 * k + i] = static_cast<std::uint8_t>(colours[2 * i] << 4 | colours[2 * i + 1]);
  }
  std::memset(out + 4 * planeSize, 0, n / 2 - 4 * planeSize);
}

}  // namespace vg
