/*
 * Checks how a key-on turns the public note fields into sample counters and a phase step, and how
 * modulation then moves pitch and level. Each test resets a Probe, sets fields, keys the note on
 * and calls Modulate once for every sample that is to pass. After Reset the tempo is 120, at which
 * a tick lasts 626 samples.
 */
#include "musiclib/sounddevice.h"

#include <gtest/gtest.h>

#include "musiclib/pitch.h"

namespace sonnik {
namespace {

// Exposes the shared key-on and modulation.
class Probe final : public TSoundDevice {
 public:
  std::int16_t* Render(std::int16_t* out, std::int16_t* end) override { return SkipRestOfNote(out, end); }
  void KeyOn() override { CommonKeyOn(); }
  using TSoundDevice::Modulate;
  using TSoundDevice::TremoloLevel;
  void Run(int samples) {
    for (int i = 0; i < samples; ++i) Modulate();
  }
};

TEST(SoundDevice, KeyOnTimesNoteAndGate) {
  Probe d;
  d.Reset();
  d.Note = 36;
  d.KeyOn();
  // Reset leaves a length of 16 ticks and a gate of 7 eighths: 10016 samples, of which 8764 sound.
  EXPECT_EQ(d.NoteSamplesLeft, 16 * 626);
  EXPECT_EQ(d.GateSamplesLeft, 7 * 16 * 626 / 8);
  EXPECT_EQ(d.PhaseStep, NotePhaseStep(36));

  d.Note = 255;
  d.KeyOn();
  EXPECT_EQ(d.GateSamplesLeft, 0);
  EXPECT_EQ(d.PhaseStep, 0u);

  // Lengths beyond what 32 bits of samples hold keep their low 32 bits.
  d.Note = 36;
  d.Length = 60000;
  d.SetTempo(1);
  d.KeyOn();
  // 4510200000 less 2^32 leaves 215232704.
  EXPECT_EQ(d.NoteSamplesLeft, static_cast<std::int32_t>(60000LL * 75170));
}

TEST(SoundDevice, PortamentoGlidesInOneStepPerTick) {
  Probe d;
  d.Reset();
  d.PrevNote = 36;
  d.Note = 48;
  d.Portamento = 4;
  d.KeyOn();
  const std::uint32_t from = NotePhaseStep(36), to = NotePhaseStep(48);
  EXPECT_EQ(d.PhaseStep, from);
  // The first sample already takes the first of four steps; the others follow at samples 627, 1253
  // and 1879.
  d.Run(1);
  EXPECT_EQ(d.PhaseStep, (3 * from + to) / 4);
  d.Run(626);
  EXPECT_EQ(d.PhaseStep, (2 * from + 2 * to) / 4);
  d.Run(2 * 626);
  EXPECT_EQ(d.PhaseStep, to);
  EXPECT_EQ(d.Portamento, 0);
}

TEST(SoundDevice, VibratoAndTremoloAlternateAfterTheirDelay) {
  Probe d;
  d.Reset();
  d.Note = 45;
  d.Volume = 14;
  d.VibratoDepth = 64;
  d.VibratoDelay = 2;
  d.VibratoPeriod = 1;
  d.TremoloDepth = 3;
  d.TremoloPeriod = 2;
  d.KeyOn();
  const std::uint32_t plain = NotePhaseStep(45);
  d.Run(2 * 626);
  EXPECT_EQ(d.PhaseStep, plain);  // still in the delay
  EXPECT_EQ(d.TremoloLevel(), 15);  // the tremolo starts at once, limited to 15
  d.Run(1);
  EXPECT_EQ(d.PhaseStep, DetunedStep(45, 64));
  // Sample 1879 begins the second vibrato tick, so its sign has turned. The tremolo turned at
  // sample 1253, after its two ticks, giving 14 - 3 = 11.
  d.Run(626);
  EXPECT_EQ(d.PhaseStep, DetunedStep(45, -64));
  EXPECT_EQ(d.TremoloLevel(), 11);
}

// Notes without any modulation skip it; each one alone must still run.
TEST(SoundDevice, VibratoAndTremoloEachRunAlone) {
  for (const bool vibrato : {true, false}) {
    SCOPED_TRACE(vibrato ? "vibrato alone" : "tremolo alone");
    Probe d;
    d.Reset();
    d.Note = 45;
    d.Volume = 12;
    if (vibrato) {
      d.VibratoDepth = 64;
      d.VibratoPeriod = 1;
    } else {
      d.TremoloDepth = 2;
      d.TremoloPeriod = 1;
    }
    d.KeyOn();
    d.Run(1);
    EXPECT_EQ(d.PhaseStep, vibrato ? DetunedStep(45, 64) : NotePhaseStep(45));
    // The effect left off must change nothing: the volume stays 12 under vibrato, while the
    // tremolo gives 12 + 2.
    EXPECT_EQ(d.TremoloLevel(), vibrato ? 12 : 14);
  }
}

}  // namespace
}  // namespace sonnik
