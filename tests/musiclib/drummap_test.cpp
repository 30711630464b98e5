// Which drum sound each written note plays on the drum channel, over the
// whole octave.
#include <gtest/gtest.h>

#include <vector>

#include "musiclib/sequencerharness.h"

namespace sonnik::testing {
namespace {

TEST(DrumChannel, EverySemitoneOfTheOctavePlaysItsDrum) {
  constexpr int kTick120 = 626;
  SequencerHarness h("D:T120CC#DD#EFF#GG#AA#B");
  h.Render(13 * 16 * kTick120);
  std::vector<int> drums;
  for (const auto& k : h.Keys(0)) {
    if (k.note != 255 && drums.size() < 12) drums.push_back(k.note);
  }
  //                                C  C# D  D# E  F  F# G  G# A  A# B
  EXPECT_EQ(drums, (std::vector<int>{2, 2, 3, 3, 4, 5, 5, 6, 6, 0, 0, 1}));
}

}  // namespace
}  // namespace sonnik::testing
