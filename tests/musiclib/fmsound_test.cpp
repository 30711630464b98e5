#include "musiclib/fmsound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "musiclib/devicerender.h"
#include "musiclib/pitch.h"
#include "musiclib/waveforms.h"

namespace sonnik::testing {
namespace {

constexpr int kTick120 = 626;
constexpr int kWhole = 64 * kTick120;
constexpr std::int32_t kFull = 1 << 26;

void Key(TFMSound& d, int gate, int note = 45, int length = 64) {
  d.Note = static_cast<std::uint8_t>(note);
  d.Gate = static_cast<std::uint8_t>(gate);
  d.Length = static_cast<std::uint16_t>(length);
  d.KeyOn();
}

TFMOperator Op(int ar, int dr, int sr, int rr, int sl, int tl, int ks = 0, int ml = 1) {
  TFMOperator op;
  op.AR = static_cast<std::uint8_t>(ar);
  op.DR = static_cast<std::uint8_t>(dr);
  op.SR = static_cast<std::uint8_t>(sr);
  op.RR = static_cast<std::uint8_t>(rr);
  op.SL = static_cast<std::uint8_t>(sl);
  op.TL = static_cast<std::uint8_t>(tl);
  op.KS = static_cast<std::uint8_t>(ks);
  op.ML = static_cast<std::uint8_t>(ml);
  return op;
}

TFMVoice Voice(int algorithm, int feedback, const TFMOperator& op) {
  TFMVoice v;
  v.Algorithm = static_cast<std::uint8_t>(algorithm);
  v.Feedback = static_cast<std::uint8_t>(feedback);
  v.Operators.fill(op);
  return v;
}

TEST(FMVoice, PlainSineWithoutAVoice) {
  TFMSound d;
  d.Reset();
  Key(d, 0);  // Q0: the key-off never comes, the sine sounds the whole note
  const auto s = RenderNote(d, kWhole + 10);
  EXPECT_EQ(*std::max_element(s.begin(), s.end()), 959);
  EXPECT_EQ(*std::min_element(s.begin(), s.end()), -960);  // the shift rounds down
  EXPECT_GT(Peak(s, kWhole - 100, kWhole), 900);
  EXPECT_EQ(Peak(s, kWhole), 0);
  // 15/512 of the table sine with its two low bits cleared towards zero.
  const std::uint32_t step = NotePhaseStep(45);
  for (std::uint32_t i = 0; i < 2000; ++i) {
    const std::int32_t sine = Sine(static_cast<std::uint16_t>(((i + 1) * step) >> 1));
    ASSERT_EQ(s[i], (15 * (sine / 4 * 4)) >> 9) << i;
  }

  // With a gate it stops there; the next note runs on from the phase.
  Key(d, 4);
  const auto gated = RenderNote(d, kWhole);
  EXPECT_GT(Peak(gated, kWhole / 2 - 100, kWhole / 2), 900);
  EXPECT_EQ(Peak(gated, kWhole / 2), 0);
  EXPECT_NE(gated[0], s[0]);
}

TEST(FMVoice, OperatorLevelsAndRatesFollowTheVoice) {
  struct Case {
    TFMOperator op;
    int note;
    std::int32_t peak, sustain, attack, decay, sustain_rate, release;
  };
  const Case cases[] = {
      {Op(31, 0, 0, 0, 0, 0), 45, kFull, kFull, 12464128, 47, 0, 253},  // DR 0 still decays slowly
      {Op(31, 0, 0, 0, 0, 1), 45, 61603840, 61603840, 11440128, 43, 0, 232},
      // The sustain rate divides SR x level, not SR x (level / 22050).
      {Op(31, 0, 23, 0, 0, 1), 45, 61603840, 61603840, 11440128, 43, 251, 232},
      {Op(30, 5, 4, 7, 3, 12), 45, 23724032, 8386816, 3114648, 759, 16, 11472},
      {Op(31, 0, 0, 0, 0, 0, 3), 45, kFull, kFull, 14119520, 53, 0, 286},  // key scaling at 440 Hz
      {Op(31, 0, 0, 0, 0, 0, 2), 45, kFull, kFull, 12464128, 47, 0, 253},  // a factor below 1 counts as 1
      {Op(8, 12, 31, 15, 15, 127, 1), 57, 1120, 6, 0, 0, 0, 138},
  };
  for (const Case& c : cases) {
    const TFMVoice voice = Voice(7, 0, c.op);
    TFMSound d;
    d.Reset();
    d.SetFMVoice(&voice);
    Key(d, 7, c.note);
    const TFMOperatorState& op = d.Operators[0];
    EXPECT_EQ(op.PeakLevel, c.peak) << "TL " << int{c.op.TL};
    EXPECT_EQ(op.SustainLevel, c.sustain) << "SL " << int{c.op.SL};
    EXPECT_EQ(op.AttackRate, c.attack) << "AR " << int{c.op.AR};
    EXPECT_EQ(op.DecayRate, c.decay) << "DR " << int{c.op.DR};
    EXPECT_EQ(op.SustainRate, c.sustain_rate) << "SR " << int{c.op.SR};
    EXPECT_EQ(op.ReleaseRate, c.release) << "RR " << int{c.op.RR};
    EXPECT_EQ(op.EGPhase, kAttack);
  }
}

TEST(FMVoice, FourPlainOperatorsReachFullLevelAfterSixSamples) {
  const TFMVoice voice = Voice(7, 0, Op(31, 0, 0, 0, 0, 0));
  TFMSound d;
  d.Reset();
  d.SetFMVoice(&voice);
  Key(d, 8);
  std::vector<std::int16_t> s(kWhole, 0);
  d.Render(s.data(), s.data() + 5);
  EXPECT_LT(d.Operators[3].EGLevel, kFull);
  d.Render(s.data() + 5, s.data() + 6);
  for (const auto& op : d.Operators) {
    EXPECT_EQ(op.EGLevel, kFull);
    EXPECT_EQ(op.EGPhase, kDecay);
  }
  // At full level each operator gives 4 x the sine; the four add up.
  d.Render(s.data() + 6, s.data() + 7);
  const std::int32_t sine = Sine(static_cast<std::uint16_t>((7 * NotePhaseStep(45)) >> 1));
  const std::int32_t level = d.Operators[0].EGLevel >> 10;  // one sample into the decay
  EXPECT_EQ(s[6], (15 * 4 * ((sine * level) >> 14)) >> 9);
}

TEST(FMVoice, SustainHoldsUntilTheKeyOffAndReleaseEndsTheNote) {
  // Peak then straight to the sustain level 3 dB below, SR 0, a quick release.
  const TFMVoice voice = Voice(7, 0, Op(31, 31, 0, 15, 1, 0));
  TFMSound d;
  d.Reset();
  d.SetFMVoice(&voice);
  Key(d, 4);
  std::vector<std::int16_t> s(kWhole, 0);
  d.Render(s.data(), s.data() + kWhole / 2);
  EXPECT_EQ(d.Operators[0].EGPhase, kRelease);  // the gate closed with the last sample
  EXPECT_EQ(d.Operators[0].EGLevel, 47448064);  // held at the sustain level until then
  EXPECT_FALSE(d.Silenced);
  d.Render(s.data() + kWhole / 2, s.data() + kWhole);
  EXPECT_TRUE(d.Silenced);
  EXPECT_EQ(d.Operators[0].EGPhase, kOff);
  EXPECT_GT(Peak(s, kWhole / 2, kWhole / 2 + 100), 0);
  EXPECT_EQ(Peak(s, kWhole - 1000), 0);

  // The next note starts every envelope afresh.
  Key(d, 4);
  EXPECT_FALSE(d.Silenced);
  EXPECT_EQ(d.Operators[0].EGLevel, 0);
  EXPECT_EQ(d.Operators[0].EGPhase, kAttack);
}

// Each operator's envelope, one sample at a time: up by the attack rate to
// the peak, down by the decay rate to the sustain level, down by the
// sustain rate, and from the key-off down by the release rate to silence.
struct EnvelopeModel {
  std::uint8_t phase = kAttack;
  std::int32_t level = 0;
  void Step(const TFMOperatorState& rates) {
    switch (phase) {
      case kAttack:
        level += rates.AttackRate;
        if (level >= rates.PeakLevel) level = rates.PeakLevel, phase = kDecay;
        break;
      case kDecay:
        level -= rates.DecayRate;
        if (level <= rates.SustainLevel) level = rates.SustainLevel, phase = kSustain;
        break;
      case kSustain:
      case kRelease:
        level -= phase == kSustain ? rates.SustainRate : rates.ReleaseRate;
        if (level <= 0) level = 0, phase = kOff;
        break;
      default:
        break;
    }
  }
};

TEST(FMVoice, EveryEnvelopePhaseMovesByItsOwnRateWhateverThePieces) {
  // Operators of their own rates, each phase many samples long; the gate
  // closes half-way through the note.
  TFMVoice voice = Voice(4, 5, Op(0, 0, 0, 0, 0, 0));
  voice.Operators = {Op(14, 9, 6, 5, 4, 6), Op(18, 7, 9, 3, 6, 2), Op(12, 11, 4, 7, 3, 9), Op(16, 8, 7, 6, 5, 0)};
  for (const bool exact : {false, true}) {
    for (const int piece : {1, 7, 301, 2756}) {
      SCOPED_TRACE(std::to_string(piece) + (exact ? ", rates that land on each phase's end" : ""));
      TFMSound d;
      d.Reset();
      d.SetFMVoice(&voice);
      Key(d, 4, 45, 16);
      const std::int32_t gate = d.GateSamplesLeft;
      if (exact) {
        // 50 steps up to the peak and 20 down to the sustain level; down by 4
        // until the key-off, which leaves a multiple of the release rate, 8.
        for (TFMOperatorState& op : d.Operators) {
          op.AttackRate = 1000, op.PeakLevel = 50000, op.DecayRate = 500, op.SustainLevel = 40000;
          op.SustainRate = 4, op.ReleaseRate = 8;
        }
        ASSERT_EQ((40000 - 4 * (gate - 70)) % 8, 0);
      }
      std::array<EnvelopeModel, 4> model{};
      std::vector<std::int16_t> s(static_cast<std::size_t>(d.NoteSamplesLeft), 0);
      std::int32_t done = 0;
      while (d.NoteSamplesLeft > 0 && !d.Silenced) {
        const std::int32_t n = std::min(piece, static_cast<std::int32_t>(s.size()) - done);
        if (n <= 0) break;
        d.Render(s.data() + done, s.data() + done + n);
        for (std::int32_t i = 0; i < n; ++i) {
          for (int k = 0; k < 4; ++k) model[static_cast<std::size_t>(k)].Step(d.Operators[static_cast<std::size_t>(k)]);
          if (done + i + 1 == gate) {
            for (EnvelopeModel& m : model) {
              if (m.phase != kOff) m.phase = kRelease;
            }
          }
        }
        done += n;
        for (int k = 0; k < 4; ++k) {
          const auto& op = d.Operators[static_cast<std::size_t>(k)];
          ASSERT_EQ(op.EGLevel, model[static_cast<std::size_t>(k)].level) << "operator " << k + 1 << " at " << done;
          ASSERT_EQ(op.EGPhase, model[static_cast<std::size_t>(k)].phase) << "operator " << k + 1 << " at " << done;
        }
      }
      EXPECT_GT(done, gate);  // the release was reached
    }
  }
}

TEST(FMVoice, OperatorOneFeedsBackIntoItself) {
  const TFMVoice voice = Voice(5, 7, Op(31, 0, 0, 0, 0, 0));
  TFMSound d;
  d.Reset();
  d.SetFMVoice(&voice);
  Key(d, 8);
  std::vector<std::int16_t> s(2, 0);
  d.Render(s.data(), s.data() + 1);
  const std::int32_t o1 = (Sine(static_cast<std::uint16_t>(NotePhaseStep(45) >> 1)) * (12464128 >> 10)) >> 14;
  EXPECT_EQ(d.Feedback, o1 >> 1);
  // Operator 1 is no carrier here: the first sample is operators 2 to 4,
  // each modulated by it.
  const std::int32_t o = (Sine(static_cast<std::uint16_t>((NotePhaseStep(45) >> 1) + o1)) * (12464128 >> 10)) >> 14;
  EXPECT_EQ(s[0], (15 * 3 * o) >> 9);
}

TEST(FMVoice, EveryAlgorithmRoutesItsOperatorsAsDescribed) {
  // Per algorithm, as the voice format describes it: the operators each one
  // modulates (bits 0..3 for operators 1..4) and the carriers heard.
  struct Routing {
    std::array<unsigned, 4> modulates;
    unsigned carriers;
  };
  constexpr std::array<Routing, 8> kRoutings = {{
      {{0x2, 0x4, 0x8, 0}, 0x8},  // 1 -> 2 -> 3 -> 4
      {{0x4, 0x4, 0x8, 0}, 0x8},  // (1 + 2) -> 3 -> 4
      {{0x8, 0x4, 0x8, 0}, 0x8},  // 1 -> 4, 2 -> 3 -> 4
      {{0x2, 0x8, 0x8, 0}, 0x8},  // 1 -> 2 -> 4, 3 -> 4
      {{0x2, 0, 0x8, 0}, 0xA},    // 1 -> 2, 3 -> 4
      {{0xE, 0, 0, 0}, 0xE},      // 1 -> 2, 3 and 4
      {{0x2, 0, 0, 0}, 0xE},      // 1 -> 2, 3 and 4 alone
      {{0, 0, 0, 0}, 0xF},        // four plain sines
  }};
  for (int algorithm = 0; algorithm < 8; ++algorithm) {
    SCOPED_TRACE("algorithm " + std::to_string(algorithm));
    // Levels that stop changing once the attack is over, each its own.
    TFMVoice voice = Voice(algorithm, 6, Op(31, 0, 0, 0, 0, 0));
    voice.Operators = {Op(31, 0, 0, 0, 0, 20, 0, 1), Op(31, 0, 0, 0, 0, 8, 0, 2), Op(31, 0, 0, 0, 0, 14, 0, 3),
                       Op(31, 0, 0, 0, 0, 2, 0, 1)};
    TFMSound d;
    d.Reset();
    d.SetFMVoice(&voice);
    Key(d, 0);
    std::vector<std::int16_t> s(1200, 0);
    d.Render(s.data(), s.data() + 200);
    std::array<TFMOperatorState, 4> ops = d.Operators;
    for (const TFMOperatorState& op : ops) ASSERT_TRUE(op.EGPhase == kDecay || op.EGPhase == kSustain);
    std::int16_t feedback = d.Feedback;
    d.Render(s.data() + 200, s.data() + s.size());
    const Routing& r = kRoutings[static_cast<std::size_t>(algorithm)];
    for (std::size_t i = 200; i < s.size(); ++i) {
      std::array<std::int32_t, 4> input = {feedback, 0, 0, 0};
      std::int32_t sum = 0;
      for (std::size_t k = 0; k < 4; ++k) {
        ops[k].Phase += ops[k].Step;
        const auto amplitude = static_cast<std::uint32_t>(ops[k].EGLevel) >> 10;
        if (amplitude == 0) continue;
        const auto angle = static_cast<std::uint16_t>((ops[k].Phase >> 1) + static_cast<std::uint32_t>(input[k]));
        const auto o = static_cast<std::int32_t>((std::int64_t{Sine(angle)} * amplitude) >> 14);
        for (std::size_t t = 0; t < 4; ++t) {
          if (r.modulates[k] >> t & 1u) input[t] += o;
        }
        if (k == 0) feedback = static_cast<std::int16_t>(o >> 2);
        if (r.carriers >> k & 1u) sum += o;
      }
      ASSERT_EQ(s[i], static_cast<std::int16_t>((d.SoundingLevel * sum) >> 9)) << "sample " << i;
    }
    for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(d.Operators[k].EGLevel, ops[k].EGLevel);
  }
}

TEST(FMVoice, RenderingInPiecesChangesNothingAlsoDuringAGlide) {
  const TFMVoice voice = Voice(4, 3, Op(28, 6, 3, 8, 2, 4));
  for (const bool glide : {false, true}) {
    std::vector<std::int16_t> whole, pieces;
    for (const std::size_t piece : {std::size_t{0}, std::size_t{2756}}) {
      TFMSound d;
      d.Reset();
      d.SetFMVoice(&voice);
      d.Note = 33;
      if (glide) d.Portamento = 40;
      d.Detune = 20;
      Key(d, 7, 45, 128);
      (piece == 0 ? whole : pieces) = RenderNote(d, 2 * kWhole, piece);
    }
    EXPECT_EQ(whole, pieces) << (glide ? "glide" : "plain");
  }
}

TEST(FMVoice, OperatorDetuneAddsNothingAtPlayablePitches) {
  for (int note = 0; note <= 96; ++note) {
    for (const std::int8_t dt : {-3, 3}) ASSERT_EQ(OperatorDetune(dt, NotePhaseStep(note)), 0) << note;
  }
  EXPECT_EQ(OperatorDetune(3, 1u << 25), 1);    // block 4: 80000 / 22050 = 3, x 3 / 8
  EXPECT_EQ(OperatorDetune(-3, 1u << 31), -31);  // block 7
}

}  // namespace
}  // namespace sonnik::testing
