/*
 * Pins the lookup tables and the functions that read them to known values. HalfSine spreads the
 * 128 source entries over 32768 angles by interpolating 256 steps between neighbours, and Sine and
 * SoftSquare take a 16-bit angle for a full turn. The noise tests check the period table first,
 * then the order in which the generator walks it.
 */
#include "musiclib/waveforms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>

#include "musiclib/noiseperiods.h"

namespace sonnik {
namespace {

TEST(Waveforms, HalfSineFollowsItsSourceAndTheSine) {
  const auto& source = HalfSineSource;
  EXPECT_EQ(source[0], 0);
  EXPECT_EQ(source[5], 4011);
  EXPECT_EQ(source[63], 32758);
  EXPECT_EQ(source[64], 32767);
  EXPECT_EQ(source[65], 32758);
  EXPECT_EQ(source[127], 804);
  for (int i = 0; i < kHalfSineSourceSize; ++i) {
    // Both hold 32758, one above the rounded sine of 32757, and are checked by value above.
    if (i == 63 || i == 65) continue;
    EXPECT_EQ(source[i], std::lround(32767.0 * std::sin(std::numbers::pi * i / 128.0))) << i;
  }

  const auto& table = HalfSine;
  EXPECT_EQ(table[64 * 256], 32767);
  EXPECT_EQ(table[5 * 256], 4011);
  EXPECT_EQ(table[5 * 256 + 27], 4095);     // (4011 x 229 + 4808 x 27) >> 8
  EXPECT_EQ(table[127 * 256 + 128], 402);  // towards 0 after the last entry
  for (int x = 0; x < kHalfSineSize; ++x) {
    ASSERT_NEAR(table[x], 32767.0 * std::sin(std::numbers::pi * x / 32768.0), 24.0) << x;
  }
}

TEST(Waveforms, SoftSquareRisesHoldsAndFallsEachHalfPeriod) {
  struct Point {
    std::uint16_t angle;
    std::int32_t value;
  };
  // The rise takes a quarter of the half period and runs along the sine at twice the angle: 0x1000
  // gives 23170, the sine of 45 degrees. The second half mirrors the first below zero.
  for (const Point p : {Point{0, 0}, Point{0x1000, 23170}, Point{0x2000, 32767}, Point{0x5FFF, 32767},
                        Point{0x7000, 23170}, Point{0x8000, 0}, Point{0x9000, -23170}, Point{0xC000, -32767}}) {
    EXPECT_EQ(SoftSquare(p.angle), p.value) << p.angle;
  }
  EXPECT_EQ(Sine(0x4000), 32767);
  EXPECT_EQ(Sine(0xC000), -32767);
  EXPECT_EQ(Sine(0x2000), HalfSine[0x2000]);
}

TEST(NoisePeriods, TableHoldsTheCountsAndOpening) {
  const auto& table = NoiseTable;
  const std::uint8_t opening[16] = {2, 3, 5, 9, 2, 2, 3, 2, 8, 2, 11, 3, 2, 4, 6, 2};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(table[i], opening[i]) << i;
  std::map<int, int> counts;
  for (const std::uint8_t p : table) ++counts[p];
  const std::map<int, int> expected = {{2, 128}, {3, 77}, {4, 17}, {5, 9},  {6, 4},  {7, 5},  {8, 3},  {9, 4},
                                       {10, 2},  {11, 1}, {12, 1}, {13, 1}, {14, 1}, {15, 1}, {16, 1}, {17, 1}};
  // The counts add up to 256 entries, and comparing whole maps also catches a period that is not
  // listed.
  EXPECT_EQ(counts, expected);
}

TEST(NoisePeriods, GeneratorWalksWithAStrideThatChangesAfter36Calls) {
  const auto& table = NoiseTable;
  NoisePeriodGenerator noise;
  for (int i = 0; i < 36; ++i) ASSERT_EQ(noise.Next(), table[i]) << i;
  // The counter started at 220 and has wrapped: the stride is now 3.
  EXPECT_EQ(noise.Next(), table[36]);
  // The move to entry 36 was still made with stride 1; the new stride first shows here, as 36 + 3
  // = 39.
  EXPECT_EQ(noise.Next(), table[39]);
  noise.Reset();
  EXPECT_EQ(noise.Next(), table[0]);
  // Entry 1 and not entry 3: Reset brings back the stride as well as the position.
  EXPECT_EQ(noise.Next(), table[1]);
}

}  // namespace
}  // namespace sonnik
