// One draw of a battle test's script of random values: what Random(n) gives
// and among how many. A draw the battle takes with another range fails the
// test, so a rule that draws among four where it should among five is caught.
#pragma once

#include <gtest/gtest.h>

namespace vn::testing {

struct Draw {
  constexpr Draw(int value, int range) : k(value), n(range) {}
  int k;
  int n;
};

// The raw value 0..32767 that makes Random(n) give `wanted` (Random(0) gives
// 0 whatever is drawn); a draw of another range than the script's fails.
inline int Answer(const Draw& wanted, int n) {
  EXPECT_TRUE(wanted.n > 0 ? wanted.k >= 0 && wanted.k < wanted.n : wanted.k == 0)
      << "the script asks Random(" << wanted.n << ") for " << wanted.k;
  EXPECT_EQ(n, wanted.n) << "a draw of Random(" << n << ") where the script expects Random(" << wanted.n << ")";
  return wanted.n > 0 ? (wanted.k * 32768 + wanted.n - 1) / wanted.n : 0;
}

}  // namespace vn::testing
