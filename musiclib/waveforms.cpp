#include "musiclib/waveforms.h"

#include <cmath>
#include <numbers>

namespace sonnik {

namespace {

std::array<std::uint16_t, kHalfSineSourceSize> BuildSource() {
  std::array<std::uint16_t, kHalfSineSourceSize> source{};
  for (int i = 0; i < kHalfSineSourceSize; ++i) {
    source[i] = static_cast<std::uint16_t>(std::lround(32767.0 * std::sin(std::numbers::pi * i / 128.0)));
  }
  // The two entries beside the peak sit a step higher than the formula, so
  // the top of the wave is flatter.
  source[63] = 32758;
  source[65] = 32758;
  return source;
}

std::array<std::int16_t, kHalfSineSize> BuildHalfSine() {
  const auto& source = HalfSineSource();
  std::array<std::int16_t, kHalfSineSize> table{};
  for (int x = 0; x < kHalfSineSize; ++x) {
    const int h = x >> 8;
    const int l = x & 0xFF;
    const std::int32_t next = h + 1 < kHalfSineSourceSize ? source[h + 1] : 0;
    table[x] = static_cast<std::int16_t>(l == 0 ? source[h] : (source[h] * (256 - l) + next * l) >> 8);
  }
  return table;
}

}  // namespace

const std::array<std::uint16_t, kHalfSineSourceSize>& HalfSineSource() {
  static const auto source = BuildSource();
  return source;
}

const std::array<std::int16_t, kHalfSineSize>& HalfSine() {
  static const auto table = BuildHalfSine();
  return table;
}

}  // namespace sonnik
