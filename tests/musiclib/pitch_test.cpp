#include "musiclib/pitch.h"

#include <gtest/gtest.h>

namespace sonnik {
namespace {

TEST(Pitch, NoteStepsFollowTheEqualTemperedScale) {
  // 440 Hz x 65536 / 11025 for the A of octave 4.
  EXPECT_EQ(NotePhaseStep(45), 440u * 65536u / 11025u);
  EXPECT_EQ(NotePhaseStep(57), 880u * 65536u / 11025u);
  EXPECT_EQ(NotePhaseStep(97), 0u);
  EXPECT_GT(NotePhaseStep(96), NotePhaseStep(95));
}

TEST(Pitch, DetuneMovesLinearlyTowardsTheNeighbour) {
  const std::uint32_t c = NotePhaseStep(48), cs = NotePhaseStep(49), b = NotePhaseStep(47);
  EXPECT_EQ(DetunedStep(48, 0), c);
  EXPECT_EQ(DetunedStep(48, 128), (cs * 128 + 128 * c) >> 8);
  EXPECT_EQ(DetunedStep(48, 256), cs);
  EXPECT_EQ(DetunedStep(48, -256), b);
  EXPECT_EQ(DetunedStep(0, -100), NotePhaseStep(0));   // nothing below note 0
  EXPECT_EQ(DetunedStep(96, 100), NotePhaseStep(96));  // nor above note 96
}

}  // namespace
}  // namespace sonnik
