// Decoding of one planar image: four bit planes of n / 8 bytes one after the
// other, plane p holding bit p of every pixel's colour, pixels in row order,
// eight a byte with the leftmost in the most significant bit.
#pragma once

#include <cstdint>

namespace vg {

// `planes` holds the image's n / 2 bytes. Writes n bytes of colours 0..15.
void DecodeIndexed8(const std::uint8_t* planes, std::uint32_t n, std::uint8_t* out);

// `planes` holds the image's n / 2 bytes. Writes n / 2 bytes, two colours a
// byte, the left (even) pixel in the high nibble.
void DecodePacked4(const std::uint8_t* planes, std::uint32_t n, std::uint8_t* out);

}  // namespace vg
