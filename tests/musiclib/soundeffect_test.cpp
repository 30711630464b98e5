#include "musiclib/soundeffect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "musiclib/devicerender.h"
#include "musiclib/dramsound.h"
#include "musiclib/waveforms.h"

namespace sonnik::testing {
namespace {

// One tone at `period` and volume `volume` (no sweeps), for `duration` updates.
TSoundDefinition ToneDefinition(int duration, int period, int volume = 15) {
  TSoundDefinition d;
  d.Duration = static_cast<std::uint16_t>(duration);
  d.Tones[0].ToneStart = static_cast<std::int16_t>(period);
  d.Tones[0].ToneCount = 1;
  d.Volumes[0].VolStart = static_cast<std::int16_t>(volume);
  return d;
}

std::vector<std::int16_t> Play(const TSoundDefinition& d, std::size_t samples, std::uint8_t shift = 0) {
  NoisePeriodGenerator noise;
  TSoundEffect effect(noise, shift);
  effect.Start(&d);
  std::vector<std::int16_t> out(samples, 0);
  effect.Render(out.data(), out.data() + out.size());
  return out;
}

TEST(SoundEffect, ADefinitionLastsExactly367SamplesAnUpdate) {
  NoisePeriodGenerator noise;
  TSoundEffect effect(noise, 0);
  std::vector<std::int16_t> out(20000, 0);
  for (const int duration : {30, 1, 0}) {
    const TSoundDefinition d = ToneDefinition(duration, 100);
    effect.Start(&d);
    EXPECT_EQ(effect.Render(out.data(), out.data() + out.size()) - out.data(), 367 * duration);
  }
}

TEST(SoundEffect, EdgesFollowTheRamp) {
  // Period 100: step 3696, so bit 15 rises at the 9th sample and falls at the 18th.
  const auto s = Play(ToneDefinition(10, 100), 40);
  const std::vector<std::int16_t> expected = {
      -6720, -6720, -6720, -6720, -6720, -6720, -6720, -6720,  // level 15: 210 x 16 x 2
      -6456, -5066, -524,  4592,  6326,  6720,  6720,  6720,  6720,
      6456,  5066,  524,   -4592, -6326, -6720};
  EXPECT_EQ(std::vector<std::int16_t>(s.begin(), s.begin() + expected.size()), expected);
  EXPECT_EQ(PeriodToStep(100 << 16), 3696u);
}

TEST(SoundEffect, PeriodsBelowSixAndNegativeOnesGiveAConstantLevel) {
  EXPECT_EQ(PeriodToStep(0), 743032u);
  EXPECT_EQ(PeriodToStep(-(3 << 16)), 743032u);
  EXPECT_EQ(PeriodToStep(6 << 16), 57156u);
  for (const int period : {0, 5, -3}) {
    const auto s = Play(ToneDefinition(4, period), 1000);
    EXPECT_EQ(Peak(s), 6720) << period;
    for (const std::int16_t v : s) ASSERT_EQ(v, -6720) << period;
  }
  const auto six = Play(ToneDefinition(4, 6), 1000);
  EXPECT_NE(*std::max_element(six.begin(), six.end()), -6720);
  // A tone with count 0 is silent as a square: it holds -level.
  TSoundDefinition off = ToneDefinition(4, 100);
  off.Tones[0].ToneCount = 0;
  for (const std::int16_t v : Play(off, 1000)) ASSERT_EQ(v, -6720);
}

TEST(SoundEffect, VolumeSweepsStopOrRepeat) {
  struct Case {
    int start, delta, count, once;
    std::vector<std::int32_t> amps;  // tone 1's level after each update
  };
  const Case cases[] = {
      // 15 down to 0 over 15 updates, then held.
      {15, -15, 15, 1, {2640, 2080, 1632, 1280, 1008, 784, 608, 464, 352, 272, 208, 144, 96, 48, 0, 0, 0}},
      // The same, repeating: back to 15 after the 16th update.
      {15, -15, 15, 0, {2640, 2080, 1632, 1280, 1008, 784, 608, 464, 352, 272, 208, 144, 96, 48, 0, 3360, 2640}},
      // Partial steps blend two neighbouring levels in eighths given by the
      // level's low three bits.
      {15, -1, 3, 1, {2910, 3180, 2730, 2730}},
      // Upwards past 15 the seventeenth level blends in.
      {15, 2, 2, 1, {3920, 3920, 3920}},
  };
  for (const Case& c : cases) {
    TSoundDefinition d = ToneDefinition(40, 100, c.start);
    d.Volumes[0].VolDelta = static_cast<std::int16_t>(c.delta);
    d.Volumes[0].VolCount = static_cast<std::uint16_t>(c.count);
    d.Volumes[0].VolRepeat = c.once == 0;
    NoisePeriodGenerator noise;
    TSoundEffect effect(noise, 0);
    effect.Start(&d);
    EXPECT_EQ(effect.ToneAmp[0], LevelCurve[c.start] * 16);
    std::vector<std::int16_t> out(367);
    for (std::size_t u = 0; u < c.amps.size(); ++u) {
      effect.Render(out.data(), out.data() + out.size());
      EXPECT_EQ(effect.ToneAmp[0], c.amps[u]) << c.start << "," << c.delta << "," << c.count << " update " << u + 1;
    }
  }
}

TEST(SoundEffect, ToneSweepsMoveThePeriodAndStopAtZero) {
  TSoundDefinition d = ToneDefinition(80, 200);
  d.Tones[0].ToneDelta = 50;
  d.Tones[0].ToneCount = 30;
  NoisePeriodGenerator noise;
  TSoundEffect effect(noise, 0);
  effect.Start(&d);
  std::vector<std::int16_t> out(367 * 30);
  effect.Render(out.data(), out.data() + out.size());
  EXPECT_EQ(effect.TonePeriod[0], (200 << 16) + 30 * (50 * 65536 / 30));
  EXPECT_EQ(effect.ToneStep[0], 1486u);
  effect.Render(out.data(), out.data() + 367 * 2);
  EXPECT_FALSE(effect.ToneSweepOn[0]);
  EXPECT_EQ(effect.ToneStep[0], 1486u);

  d.Tones[0].ToneDelta = -400;  // sweeps below 0 stop there
  effect.Start(&d);
  effect.Render(out.data(), out.data() + out.size());
  EXPECT_EQ(effect.TonePeriod[0], 0);
  EXPECT_EQ(effect.ToneStep[0], 65536u);
}

TEST(SoundEffect, NoiseIsSharedByTheTonesItIsMixedInto) {
  TSoundDefinition d = ToneDefinition(20, 100);
  d.Tones[0].ToneCount = 0;
  d.NoiseStart = 3;
  d.NoiseMode = 1;
  d.Volumes[1].VolStart = 0;
  const auto one = Play(d, 7000);
  EXPECT_NE(*std::max_element(one.begin(), one.end()), *std::min_element(one.begin(), one.end()));
  d.NoiseMode = 3;
  d.Volumes[1].VolStart = 15;
  const auto both = Play(d, 7000);
  for (std::size_t i = 0; i < one.size(); ++i) ASSERT_EQ(both[i], 2 * one[i]) << i;

  // Without noise the generator is only asked once, by Start.
  d.NoiseMode = 0;
  NoisePeriodGenerator noise, reference;
  TSoundEffect effect(noise, 0);
  effect.Start(&d);
  std::vector<std::int16_t> out(7000);
  effect.Render(out.data(), out.data() + out.size());
  reference.Next();
  EXPECT_EQ(noise.Next(), reference.Next());
  EXPECT_EQ(noise.Next(), reference.Next());
}

class Drums : public ::testing::Test {
 protected:
  Drums() {
    drum_.Reset();  // tempo 120
  }
  // Keys drum sound `note` for `ticks` and renders `samples`.
  std::vector<std::int16_t> Hit(int note, int ticks, std::size_t samples) {
    drum_.Note = static_cast<std::uint8_t>(note);
    drum_.Length = static_cast<std::uint16_t>(ticks);
    drum_.KeyOn();
    std::vector<std::int16_t> out(samples, 0);
    EXPECT_EQ(drum_.Render(out.data(), out.data() + out.size()) - out.data(),
              std::min<std::ptrdiff_t>(samples, ticks * 626));
    return out;
  }

  TSoundBank bank_;
  NoisePeriodGenerator noise_;
  TDramSound drum_{bank_, noise_};
};

TEST_F(Drums, PlayAtHalfLevel) {
  bank_.Definitions[1] = ToneDefinition(20, 90);
  bank_.Slots[0] = 1;
  const auto drum = Hit(0, 16, 7340);
  const auto effect = Play(bank_.Definitions[1], 7340);
  EXPECT_EQ(Peak(drum), 3360);
  for (std::size_t i = 0; i < drum.size(); ++i) ASSERT_NEAR(2 * drum[i], effect[i], 2) << i;
}

TEST_F(Drums, TheNoteLengthCutsOrPadsTheChain) {
  // Slot 1: a definition of 0 updates is passed over, then 2 updates.
  bank_.Definitions[1] = ToneDefinition(0, 50);
  bank_.Definitions[1].Next = 2;
  bank_.Definitions[2] = ToneDefinition(2, 50);
  bank_.Slots[1] = 1;
  const auto padded = Hit(1, 16, 10016);
  EXPECT_GT(Peak(padded, 0, 734), 0);
  EXPECT_EQ(Peak(padded, 734), 0);

  // Slot 2: 60 updates (22020 samples), cut by a 16-tick note (10016).
  bank_.Definitions[3] = ToneDefinition(60, 50);
  bank_.Slots[2] = 3;
  const auto cut = Hit(2, 16, 22020);
  EXPECT_GT(Peak(cut, 10000, 10016), 0);
  EXPECT_EQ(Peak(cut, 10016), 0);
  // The next note starts the sound again.
  Hit(2, 16, 100);
  EXPECT_EQ(drum_.Effect.TicksLeft, 60);

  // An empty slot keeps its time in silence.
  EXPECT_EQ(Peak(Hit(5, 4, 3000)), 0);
}

}  // namespace
}  // namespace sonnik::testing
