#include "musiclib/fmsound.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <utility>

#include "musiclib/pitch.h"
#include "musiclib/waveforms.h"

namespace sonnik {

namespace {

constexpr std::uint32_t kFullLevel = 1u << 26;
constexpr std::uint32_t kSampleRate = 22050;

// Detune constants by octave block of the phase step.
constexpr std::array<std::uint32_t, 8> kDetuneConstants = {18400, 27600, 38400, 52800, 80000, 124000, 160000, 1840000};

std::array<std::uint32_t, 97> BuildNoteHz() {
  std::array<std::uint32_t, 97> table{};
  for (int n = 0; n <= 96; ++n) table[n] = static_cast<std::uint32_t>(std::lround(440.0 * std::pow(2.0, (n - 45) / 12.0)));
  return table;
}

// x times 181/256 (-3 dB) and 235/256 (about -0.75 dB), dropping low bits
// first so that the product stays within 32 bits.
std::uint32_t Minus3dB(std::uint32_t x) { return ((x >> 4) * 181) >> 4; }
std::uint32_t MinusQuarter3dB(std::uint32_t x) { return ((x >> 4) * 235) >> 4; }

// x times 362/256 (+3 dB) for the odd rate steps; small rates keep their low
// bits.
std::uint32_t Plus3dB(std::uint32_t x, unsigned rate) { return rate < 10 ? (x * 362) >> 8 : (x >> 8) * 362; }

// Operator `k`'s part of a sample after its envelope step: adds its output to
// the inputs of the operators it modulates, keeps operator 1's feedback, and
// returns what it adds to the sum. Inlined into both loops that run it for
// every sample.
[[gnu::always_inline]] inline std::int32_t Operate(int k, TFMOperatorState& op, std::array<std::int32_t, 4>& input,
                                                   std::uint8_t connections, unsigned feedback,
                                                   std::int16_t& feedbackInput) {
  op.Phase += op.Step;
  const std::uint32_t amplitude = static_cast<std::uint32_t>(op.EGLevel) >> 10;
  if (amplitude == 0) return 0;  // adds nothing; the feedback keeps its value
  const auto angle = static_cast<std::uint16_t>((op.Phase >> 1) + static_cast<std::uint32_t>(input[k]));
  const auto o = static_cast<std::int32_t>((std::int64_t{Sine(angle)} * amplitude) >> 14);
  if (connections & 0x40u) input[1] += o;
  if (connections & 0x20u) input[2] += o;
  if (connections & 0x10u) input[3] += o;
  if (k == 0 && feedback > 0) feedbackInput = static_cast<std::int16_t>(o >> (8 - feedback));
  return connections & 0x01u ? o : 0;
}

// `samples` samples of a steady run (no envelope changes phase, the gate
// stays open) of a voice of the given algorithm. With the algorithm known
// when compiling, each operator's routing is fixed and its tests go.
template <unsigned kAlgorithm>
std::int16_t* SteadyRun(std::array<TFMOperatorState, 4>& ops, const std::array<std::int32_t, 4>& change,
                        unsigned feedback, std::int16_t& feedbackInput, std::uint8_t level, std::int16_t* out,
                        std::int64_t samples) {
  constexpr std::array<std::uint8_t, 4> connections = AlgorithmTable[kAlgorithm];
  for (std::int64_t i = 0; i < samples; ++i) {
    std::array<std::int32_t, 4> input = {feedbackInput, 0, 0, 0};
    std::int32_t sum = 0;
    // The operators one after another, each with its routing as constants.
    [&]<std::size_t... k>(std::index_sequence<k...>) {
      ((ops[k].EGLevel += change[k],
        sum += Operate(static_cast<int>(k), ops[k], input, connections[k], feedback, feedbackInput)),
       ...);
    }(std::make_index_sequence<4>{});
    AddWrapped(*out, (level * sum) >> 9);
    ++out;
  }
  return out;
}

// How many steps of `rate` fit in `distance` without reaching it.
std::int64_t StepsShort(std::int64_t distance, std::int32_t rate) {
  constexpr std::int64_t kUnlimited = std::numeric_limits<std::int32_t>::max();
  if (distance <= 0 || rate < 0) return 0;
  return rate == 0 ? kUnlimited : (distance - 1) / rate;
}

std::int32_t KeyScaled(std::int32_t rate, std::uint32_t factor) {
  const auto r = static_cast<std::uint32_t>(rate);
  return static_cast<std::int32_t>(r > 0xFFFFF ? (r >> 8) * factor : (r * factor) >> 8);
}

}  // namespace

std::uint32_t NoteHz(int note) {
  static const auto table = BuildNoteHz();
  return note >= 0 && note <= 96 ? table[note] : 0;
}

std::int32_t OperatorDetune(std::int8_t dt, std::uint32_t phase_step) {
  const auto block = std::min<unsigned>(std::bit_width(phase_step >> 22), 7);
  return dt * static_cast<std::int32_t>(kDetuneConstants[block] / kSampleRate) / 8;
}

void TFMSound::SetFrequency(std::uint32_t base) {
  if (!Voice) {
    for (auto& op : Operators) op.Step = base;
    return;
  }
  for (int k = 0; k < 4; ++k) {
    const TFMOperator& v = Voice->Operators[k];
    const std::uint32_t step = base + static_cast<std::uint32_t>(OperatorDetune(v.DT, PhaseStep));
    const unsigned ml = v.ML & 15u;
    Operators[k].Step = ml == 0 ? step >> 1 : step * ml;
  }
}

void TFMSound::SetPitch(std::uint8_t note, std::int16_t detune) {
  const std::int64_t s = NotePhaseStep(note);
  std::int64_t d = detune;
  std::int64_t u;
  if (d > 0) {
    u = NotePhaseStep(note + 1);
  } else {
    u = NotePhaseStep(note - 1);
    d = -d;
  }
  SetFrequency(static_cast<std::uint32_t>((256 - d) * s + d * u) >> 8);
}

void TFMSound::StartOperator(int k) {
  const TFMOperator& v = Voice->Operators[k];
  const unsigned ar = v.AR & 31u, dr = v.DR & 31u, sr = v.SR & 31u, rr = v.RR & 15u;
  const unsigned sl = v.SL & 15u, tl = v.TL & 127u, ks = v.KS & 3u;
  TFMOperatorState& op = Operators[k];

  // Total level: 3 dB and 0.75 dB steps from the low three bits, 6 dB per
  // step of the rest.
  std::uint32_t level = kFullLevel;
  unsigned fine = tl & 7u;
  if (fine >= 4) {
    fine -= 4;
    level = Minus3dB(level);
  }
  for (; fine > 0; --fine) level = MinusQuarter3dB(level);
  const unsigned coarse = tl >> 3;
  op.PeakLevel = static_cast<std::int32_t>(level >> coarse);

  std::uint32_t sustain = level >> (sl / 2);
  if (sl & 1u) sustain = Minus3dB(sustain);
  op.SustainLevel = static_cast<std::int32_t>(sustain >> coarse);

  const std::uint32_t per_sample = level / kSampleRate;
  std::uint32_t attack = 0;
  if (ar != 0) {
    attack = (per_sample << ((ar - 1) / 2)) >> (coarse + 3);
    if (ar % 2 == 0) attack = Plus3dB(attack, ar);
  }
  std::uint32_t decay = per_sample >> 6;  // DR 0 still decays, slowly
  if (dr != 0) {
    decay = (per_sample << (dr / 2)) >> (coarse + 3);
    if (dr % 2 == 1) decay = Plus3dB(decay, dr);
  }
  op.AttackRate = static_cast<std::int32_t>(attack);
  op.DecayRate = static_cast<std::int32_t>(decay);
  op.SustainRate = static_cast<std::int32_t>((sr * level / kSampleRate) >> (coarse + 8));
  op.ReleaseRate = static_cast<std::int32_t>(((level / 66150) << rr) >> (coarse + 2));
  op.EGLevel = 0;
  op.EGPhase = kAttack;

  if (ks > 0) {
    // Higher notes run their envelopes faster.
    const std::uint32_t factor = std::max<std::uint32_t>((NoteHz(Note) >> (5 - ks)) + 180, 256);
    for (std::int32_t* rate : {&op.AttackRate, &op.DecayRate, &op.SustainRate, &op.ReleaseRate}) {
      *rate = KeyScaled(*rate, factor);
    }
  }
  op.Phase = 0;
}

void TFMSound::KeyOn() {
  CommonKeyOn();
  // Without a voice the operators keep their state: the plain sine runs on
  // from its phase.
  if (Voice && Note < 96) {
    for (int k = 0; k < 4; ++k) StartOperator(k);
  }
  SetFrequency(PhaseStep);
  SoundingLevel = Volume;
  Silenced = false;
}

void TFMSound::Reset() {
  TSoundDevice::Reset();
  Voice = nullptr;
}

void TFMSound::CloseGate() {
  GateSamplesLeft = 0;
  if (!Voice) {
    Silenced = true;
    return;
  }
  for (auto& op : Operators) {
    if (op.EGPhase != kOff) op.EGPhase = kRelease;
  }
}

std::int32_t TFMSound::PlainSample() {
  TFMOperatorState& op = Operators[0];
  op.Phase += op.Step;
  // Two low bits cleared towards zero.
  return Sine(static_cast<std::uint16_t>(op.Phase >> 1)) / 4 * 4;
}

std::int32_t TFMSound::VoiceSample() {
  const auto& connections = AlgorithmTable[Voice->Algorithm & 7u];
  const unsigned feedback = Voice->Feedback & 7u;
  std::array<std::int32_t, 4> input = {Feedback, 0, 0, 0};
  std::int32_t sum = 0;
  for (int k = 0; k < 4; ++k) {
    TFMOperatorState& op = Operators[k];
    bool fell_silent = false;
    switch (op.EGPhase) {
      case kAttack:
        op.EGLevel += op.AttackRate;
        if (op.EGLevel >= op.PeakLevel) {
          op.EGLevel = op.PeakLevel;
          op.EGPhase = kDecay;
        }
        break;
      case kDecay:
        op.EGLevel -= op.DecayRate;
        if (op.EGLevel <= op.SustainLevel) {
          op.EGLevel = op.SustainLevel;
          op.EGPhase = kSustain;
        }
        break;
      case kSustain:
      case kRelease:
        op.EGLevel -= op.EGPhase == kSustain ? op.SustainRate : op.ReleaseRate;
        if (op.EGLevel <= 0) {
          op.EGLevel = 0;
          op.EGPhase = kOff;
          fell_silent = true;
        }
        break;
      default: break;
    }
    if (fell_silent) {
      bool carrier_sounds = false;
      for (int c = 0; c < 4; ++c) {
        if ((connections[c] & 1u) && Operators[c].EGPhase != kOff) carrier_sounds = true;
      }
      if (!carrier_sounds) Silenced = true;
    }
    sum += Operate(k, op, input, connections[k], feedback, Feedback);
  }
  return sum;
}

std::int64_t TFMSound::SteadySamples(std::int64_t limit) const {
  std::int64_t run = limit;
  if (GateSamplesLeft > 0) run = std::min<std::int64_t>(run, GateSamplesLeft - 1);
  for (const TFMOperatorState& op : Operators) {
    switch (op.EGPhase) {
      case kAttack: run = std::min(run, StepsShort(std::int64_t{op.PeakLevel} - op.EGLevel, op.AttackRate)); break;
      case kDecay: run = std::min(run, StepsShort(std::int64_t{op.EGLevel} - op.SustainLevel, op.DecayRate)); break;
      case kSustain: run = std::min(run, StepsShort(op.EGLevel, op.SustainRate)); break;
      case kRelease: run = std::min(run, StepsShort(op.EGLevel, op.ReleaseRate)); break;
      default: break;
    }
  }
  return run;
}

std::int16_t* TFMSound::RenderSteady(std::int16_t* out, std::int64_t samples) {
  std::array<std::int32_t, 4> change{};
  for (int k = 0; k < 4; ++k) {
    const TFMOperatorState& op = Operators[k];
    switch (op.EGPhase) {
      case kAttack: change[k] = op.AttackRate; break;
      case kDecay: change[k] = -op.DecayRate; break;
      case kSustain: change[k] = -op.SustainRate; break;
      case kRelease: change[k] = -op.ReleaseRate; break;
      default: break;
    }
  }
  const unsigned feedback = Voice->Feedback & 7u;
  using Run = std::int16_t* (*)(std::array<TFMOperatorState, 4>&, const std::array<std::int32_t, 4>&, unsigned,
                                std::int16_t&, std::uint8_t, std::int16_t*, std::int64_t);
  static constexpr std::array<Run, 8> kRuns = {SteadyRun<0>, SteadyRun<1>, SteadyRun<2>, SteadyRun<3>,
                                               SteadyRun<4>, SteadyRun<5>, SteadyRun<6>, SteadyRun<7>};
  out = kRuns[Voice->Algorithm & 7u](Operators, change, feedback, Feedback, SoundingLevel, out, samples);
  NoteSamplesLeft -= static_cast<std::int32_t>(samples);
  PassGate(static_cast<std::int32_t>(samples));  // stays open: the run ends before the gate
  return out;
}

std::int16_t* TFMSound::Render(std::int16_t* out, std::int16_t* end) {
  if (Note >= 96) {
    GateSamplesLeft = 0;
    return SkipRestOfNote(out, end);
  }
  // During a glide the operators keep the glide's pitch; otherwise they take
  // the note's pitch with its detune and vibrato.
  if (Portamento > 0) {
    SetFrequency(PhaseStep);
  } else {
    SetPitch(Note, static_cast<std::int16_t>(Detune + VibratoOffset));
  }
  while (NoteSamplesLeft > 0 && out < end) {
    if (Silenced) {
      // Nothing more is heard, but the note's time passes.
      const auto skipped = static_cast<std::int32_t>(std::min<std::int64_t>(NoteSamplesLeft, end - out));
      out += skipped;
      NoteSamplesLeft -= skipped;
      PassGate(skipped);
      continue;
    }
    if (Voice && !Modulating()) {
      // Samples up to the next change of an envelope's phase or of the gate
      // go without the checks of each sample.
      const std::int64_t steady = SteadySamples(std::min<std::int64_t>(NoteSamplesLeft, end - out));
      if (steady > 0) {
        out = RenderSteady(out, steady);
        continue;
      }
    }
    const int changed = Modulate();
    if (changed & kPitchChanged) SetFrequency(PhaseStep);
    if (changed & kLevelChanged) SoundingLevel = static_cast<std::uint8_t>(TremoloLevel());
    const std::int32_t sum = Voice ? VoiceSample() : PlainSample();
    AddWrapped(*out, (SoundingLevel * sum) >> 9);
    ++out;
    --NoteSamplesLeft;
    PassGate(1);
  }
  return out;
}

}  // namespace sonnik
