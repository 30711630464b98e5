/*
 * Plays single notes on the square-wave device and compares peaks within windows of samples. Reset
 * comes first, then any envelope or tremolo, then Key, which sets the note's fields and calls
 * KeyOn; RenderNote or Render then yields the samples. Times follow from 626 samples to a tick at
 * tempo 120.
 */
#include "musiclib/ssgsound.h"

#include <gtest/gtest.h>

#include "musiclib/devicerender.h"
#include "musiclib/waveforms.h"

namespace sonnik::testing {
namespace {

constexpr int kTick120 = 626;
constexpr int kWhole = 64 * kTick120;

// A device reset to tempo 120 and keyed on A4 with `gate` and `volume`.
void Key(TSSGSound& d, int gate, int volume, int length = 64) {
  d.Note = 45;
  d.Gate = static_cast<std::uint8_t>(gate);
  d.Volume = static_cast<std::uint8_t>(volume);
  d.Length = static_cast<std::uint16_t>(length);
  d.KeyOn();
}

TEST(SquareWave, VolumeAndGateSetLevelAndLength) {
  struct Case {
    int gate, volume, peak, sounding;
  };
  // The gate counts eighths of the length: Q4 of 64 ticks sounds for 32 ticks, or 20032 samples.
  // The 100 samples rendered past the note give Q8 a silent tail to check.
  for (const Case c : {Case{8, 15, 3149, kWhole}, Case{8, 8, 569, kWhole}, Case{8, 0, 0, 0},
                       Case{4, 15, 3149, kWhole / 2}, Case{0, 15, 0, 0}}) {
    TSSGSound d;
    d.Reset();
    Key(d, c.gate, c.volume);
    const auto s = RenderNote(d, kWhole + 100);
    EXPECT_EQ(Peak(s), c.peak) << "Q" << c.gate << " V" << c.volume;
    if (c.sounding > 0) {
      EXPECT_GT(Peak(s, c.sounding - kTick120, c.sounding), 0) << "Q" << c.gate;
      EXPECT_EQ(Peak(s, c.sounding), 0) << "Q" << c.gate;
    }
    EXPECT_EQ(d.NoteSamplesLeft, 0);
  }
}

TEST(SquareWave, EnvelopeStepsTheLevelEveryStepLength) {
  TSSGEnvelope envelope{{2, 15, 12, 8}};
  TSSGSound d;
  d.Reset();
  d.SetEnvelope(&envelope);
  Key(d, 8, 15);
  // The level steps after exactly 2 and 4 ticks, and stays.
  std::vector<std::int16_t> s(kWhole, 0);
  std::int16_t* pos = s.data();
  // The pieces end just before and just at each step: Amplitude is 3150 after 1251 samples and
  // 3150 x 12 / 15 = 2520 after 1252. Peaks are one lower, as 3150 x 32767 / 32768 truncates to
  // 3149.
  for (const auto& [until, amplitude] : {std::pair{1251, 3150}, {1252, 2520}, {2503, 2520}, {2504, 1680}, {kWhole, 1680}}) {
    pos = d.Render(pos, s.data() + until);
    ASSERT_EQ(pos, s.data() + until);
    EXPECT_EQ(d.Amplitude, amplitude) << until;
  }
  EXPECT_FALSE(d.EnvActive);
  EXPECT_EQ(Peak(s, 0, 1252), 3149);
  EXPECT_EQ(Peak(s, 2504), 1679);

  // One value only, or a step of 0 ticks: the first level holds.
  for (TSSGEnvelope held : {TSSGEnvelope{{2}}, TSSGEnvelope{{0, 15, 4}}}) {
    d.SetEnvelope(&held);
    Key(d, 8, 15);
    EXPECT_EQ(Peak(RenderNote(d, kWhole), 2504), 3149);
  }
}

TEST(SquareWave, TremoloAfterTheEnvelopesLastStepSilences) {
  TSSGEnvelope envelope{{1, 15, 10}};
  TSSGSound d;
  d.Reset();
  d.SetEnvelope(&envelope);
  d.TremoloDepth = 1;
  d.TremoloPeriod = 4;
  d.TremoloDelay = 3;
  Key(d, 8, 14);
  const auto s = RenderNote(d, kWhole);
  EXPECT_GT(Peak(s, kTick120, 3 * kTick120), 0);  // the envelope's last level
  EXPECT_EQ(Peak(s, 3 * kTick120), 0);           // the flip at tick 3 silences
}

TEST(SquareWave, EveryNoteStartsAtAngleZero) {
  TSSGSound d;
  d.Reset();
  Key(d, 8, 15, 1);
  const auto first = RenderNote(d, 200);
  Key(d, 8, 15, 1);
  EXPECT_EQ(RenderNote(d, 200), first);
  // The first sample lies half a phase step in, since SoftSquare is 0 at angle 0 itself.
  EXPECT_EQ(first[0], 3150 * SoftSquare(static_cast<std::uint16_t>(d.PhaseStep >> 1)) / 32768);
}

}  // namespace
}  // namespace sonnik::testing
