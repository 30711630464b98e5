#include "player/common/helpers.h"

#include <gtest/gtest.h>

namespace vn {
namespace {

TEST(NumberTexts, TwoDigitsAndPadding) {
  EXPECT_EQ(IntToStr2(0), "00");
  EXPECT_EQ(IntToStr2(7), "07");
  EXPECT_EQ(IntToStr2(15), "15");
  EXPECT_EQ(IntToStr2(100), "100");
  EXPECT_EQ(FormatNumber(42, 5), "   42");
  EXPECT_EQ(FormatNumber(-3, 4), "  -3");
  EXPECT_EQ(FormatNumber(123456, 3), "123456");
  EXPECT_EQ(FormatWideNumber(0, 4), "  \x82\x4F");
  EXPECT_EQ(FormatWideNumber(305, 4), "\x82\x52\x82\x4F\x82\x54");
  EXPECT_EQ(FormatWideNumber(-5, 2), "  ");
}

TEST(AddTrailingBackslash, AddsSeparatorUnlessOneEndsTheText) {
  EXPECT_EQ(AddTrailingBackslash("/games/foo"), "/games/foo/");
  EXPECT_EQ(AddTrailingBackslash("/games/foo/"), "/games/foo/");
  // 0x95 0x2F would be a double-byte character whose trail byte has the
  // separator's value: the separator is still added.
  EXPECT_EQ(AddTrailingBackslash("/games/\x95\x2F"), "/games/\x95\x2F/");
  // A lone lead byte at the end is no character: the slash before it counts.
  EXPECT_EQ(AddTrailingBackslash("a\x95"), "a\x95/");
}

TEST(Random, FirstDrawsFollowTheFixedStartState) {
  ResetRandom();
  // The state after start-up is 22695478; the next draws are computed here
  // independently from the generator's rule.
  std::uint32_t state = 22695478u;
  for (int i = 0; i < 20; ++i) {
    state = state * 22695477u + 1u;
    const int r = static_cast<int>((state >> 16) & 0x7FFF);
    EXPECT_EQ(Random(1000), r * 1000 / 32768) << "draw " << i;
  }
  ResetRandom();
  EXPECT_EQ(Random(32768), 130);  // ((22695478 * 22695477 + 1) mod 2^32) >> 16 & 0x7FFF
}

TEST(Random, EdgeArguments) {
  ResetRandom();
  for (int i = 0; i < 100; ++i) EXPECT_EQ(Random(1), 0);
  EXPECT_EQ(Random(0), 0);
}

TEST(Vary, DrawsTwiceInOrder) {
  // Vary(3) is always 3 but still draws twice.
  ResetRandom();
  EXPECT_EQ(Vary(3), 3);
  const int third = Random(32768);
  ResetRandom();
  Random(2);
  Random(0);
  EXPECT_EQ(Random(32768), third);

  // Vary(100): the first draw picks the sign, the second the amount.
  ResetRandom();
  const int sign = Random(2);
  const int amount = Random(25);
  ResetRandom();
  EXPECT_EQ(Vary(100), sign == 0 ? 100 + amount : 100 - amount);

  ResetRandom();
  for (int i = 0; i < 1000; ++i) {
    const int v = Vary(100);
    EXPECT_GE(v, 76);
    EXPECT_LE(v, 124);
  }
}

TEST(Vary, NonPositiveGivesOneOnAQuarter) {
  ResetRandom();
  const int r = Random(4);
  ResetRandom();
  EXPECT_EQ(Vary(0), r == 0 ? 1 : 0);
  ResetRandom();
  int ones = 0;
  for (int i = 0; i < 4000; ++i) ones += Vary(-5);
  EXPECT_GT(ones, 800);
  EXPECT_LT(ones, 1200);
}

TEST(Helpers, ReverseDirectionAndTimeDiff) {
  const std::uint8_t expected[] = {2, 3, 0, 1, 4};
  for (std::uint8_t f = 0; f < 5; ++f) EXPECT_EQ(ReverseDirection(f), expected[f]);
  EXPECT_EQ(TimeDiff(16, 0xFFFFFFF0u), 32u);
  EXPECT_EQ(TimeDiff(100, 40), 60u);
}

}  // namespace
}  // namespace vn
