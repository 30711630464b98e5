// The waveform and level tables the voices share: a 32768-entry half sine
// interpolated from a 128-entry source, the soft square and sine read from
// it, and the amplitude curve of the sixteen volume steps.
#pragma once

#include <array>
#include <cstdint>

namespace sonnik {

constexpr int kHalfSineSourceSize = 128;
constexpr int kHalfSineSize = 32768;

// 32767 x sin(pi x i / 128), rounded, with entries 63 and 65 at 32758.
extern const std::array<std::uint16_t, kHalfSineSourceSize> HalfSineSource;

// 32767 x sin(pi x x / 32768), by linear steps between the source entries.
// Both tables are computed when the library is built.
extern const std::array<std::int16_t, kHalfSineSize> HalfSine;

// Amplitude of volume 0 to 15; entry 16 is read only by the effects' volume
// interpolation above volume 15.
inline constexpr std::array<std::int32_t, 17> LevelCurve = {0,  3,  6,  9,   13,  17,  22,  29, 38,
                                                            49, 63, 80, 102, 130, 165, 210, 250};

// A square with rounded edges at a 16-bit angle (65536 = one period): each
// half period rises along a quarter sine over its first quarter, holds full
// level over its middle half and falls over its last quarter.
inline std::int32_t SoftSquare(std::uint16_t angle) {
  const unsigned quarter = angle & 0x6000u;
  const std::int32_t magnitude =
      quarter == 0 || quarter == 0x6000u ? HalfSine[(2u * angle) & 0x7FFFu] : std::int32_t{32767};
  return angle & 0x8000u ? -magnitude : magnitude;
}

// The sine at a 16-bit angle.
inline std::int32_t Sine(std::uint16_t angle) {
  const std::int32_t magnitude = HalfSine[angle & 0x7FFFu];
  return angle & 0x8000u ? -magnitude : magnitude;
}

}  // namespace sonnik
