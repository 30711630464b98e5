#include "musiclib/waveforms.h"

#include <numbers>

namespace sonnik {

namespace {

// sin(x) for x in [0, pi], as a series on the nearer half; accurate to the
// last bits of a double, and usable at compile time.
constexpr double Sin(double x) {
  if (x > std::numbers::pi / 2) x = std::numbers::pi - x;
  double term = x, sum = x;
  for (int n = 1; n < 20; ++n) {
    term *= -x * x / ((2 * n) * (2 * n + 1));
    sum += term;
  }
  return sum;
}

constexpr std::array<std::uint16_t, kHalfSineSourceSize> BuildSource() {
  std::array<std::uint16_t, kHalfSineSourceSize> source{};
  for (int i = 0; i < kHalfSineSourceSize; ++i) {
    source[i] = static_cast<std::uint16_t>(32767.0 * Sin(std::numbers::pi * i / 128.0) + 0.5);
  }
  // The two entries beside the peak sit one above the formula, so the top of
  // the wave is flatter.
  source[63] = 32758;
  source[65] = 32758;
  return source;
}

constexpr std::array<std::int16_t, kHalfSineSize> BuildHalfSine(const std::array<std::uint16_t, kHalfSineSourceSize>& source) {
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

constexpr std::array<std::uint16_t, kHalfSineSourceSize> HalfSineSource = BuildSource();
constexpr std::array<std::int16_t, kHalfSineSize> HalfSine = BuildHalfSine(HalfSineSource);

}  // namespace sonnik
