/*
 * Turns a note's settings into sample counts and phase steps, then varies pitch and level while
 * the note sounds. CommonKeyOn works from the length, tempo and modulation fields, so they must be
 * set before it runs. ModulateStep then counts down one sample per call and reports what changed.
 * A tempo change during a note leaves its length alone and reaches only countdowns loaded later.
 */
#include "musiclib/sounddevice.h"

#include <algorithm>

#include "musiclib/pitch.h"

namespace sonnik {

namespace {

// The products of lengths and samples per tick are taken to 32 bits, as the
// counters that hold them are.
std::int32_t Low32(std::int64_t value) { return static_cast<std::int32_t>(value); }

}  // namespace

std::int32_t SamplesPerTickAt(std::uint8_t tempo) {
  // Tempo 120 gives 1653750 / 2640 = 626 samples, the fraction being dropped. Replacing 0 also
  // keeps the divisor above zero.
  const std::uint32_t t = tempo == 0 ? 120 : tempo;
  return static_cast<std::int32_t>(1653750u / (22u * t));
}

void TSoundDevice::Reset() {
  Length = 16;
  Volume = 15;
  Gate = 7;
  Note = 255;
  Detune = 0;
  TremoloDepth = 0;
  VibratoDepth = 0;
  Portamento = 0;
  NoteSamplesLeft = 0;
  GateSamplesLeft = 0;
  SetTempo(120);
}

void TSoundDevice::SetTempo(std::uint8_t tempo) { SamplesPerTick = SamplesPerTickAt(tempo); }

void TSoundDevice::CommonKeyOn() {
  // Length 16 at 626 samples per tick makes 10016 samples, of which gate 7 lets 8764 sound.
  NoteSamplesLeft = Low32(std::int64_t{Length} * SamplesPerTick);
  GateSamplesLeft = Note >= 96 ? 0 : Low32(std::int64_t{Gate} * NoteSamplesLeft / 8);
  // Countdown 0 and step 1 make the first ModulateStep call move the glide off its start.
  PortamentoCountdown = 0;
  PortamentoStep = 1;
  TremoloOffset = 0;
  VibratoOffset = 0;
  if (TremoloDepth != 0) TremoloCountdown = Low32(std::int64_t{TremoloDelay} * SamplesPerTick);
  if (VibratoDepth != 0) VibratoCountdown = static_cast<std::uint16_t>(VibratoDelay * SamplesPerTick);
  if (Note >= 96) {
    PhaseStep = 0;
  } else if (Portamento > 0) {
    PortamentoFrom = DetunedStep(PrevNote, Detune);
    PortamentoTo = DetunedStep(Note, Detune);
    PhaseStep = PortamentoFrom;
  } else {
    PhaseStep = DetunedStep(Note, Detune);
  }
}

int TSoundDevice::ModulateStep() {
  int changed = 0;
  if (Portamento > 0) {
    if (PortamentoCountdown == 0) {
      const std::int64_t p = Portamento;
      const std::int64_t k = PortamentoStep;
      // A glide of 4 ticks from 1000 to 2000 takes the values 1250, 1500, 1750 and 2000, then
      // switches itself off.
      PhaseStep = static_cast<std::uint32_t>(((p - k) * PortamentoFrom + k * PortamentoTo) / p);
      if (k < p) {
        ++PortamentoStep;
      } else {
        Portamento = 0;
      }
      PortamentoCountdown = static_cast<std::uint16_t>(SamplesPerTick);
      changed |= kPitchChanged;
    }
    --PortamentoCountdown;
  }
  if (VibratoDepth != 0) {
    if (VibratoCountdown == 0) {
      VibratoCountdown = static_cast<std::uint16_t>(VibratoPeriod * SamplesPerTick);
      VibratoOffset = VibratoOffset == 0 ? VibratoDepth : static_cast<std::int16_t>(-VibratoOffset);
      // Computed from Note after the glide has run, so a flip replaces the glide's pitch until the
      // glide's next step.
      PhaseStep = DetunedStep(Note, static_cast<std::int16_t>(Detune + VibratoOffset));
      changed |= kPitchChanged;
    }
    --VibratoCountdown;
  }
  if (TremoloDepth != 0) {
    if (TremoloCountdown == 0) {
      TremoloCountdown = Low32(std::int64_t{TremoloPeriod} * SamplesPerTick);
      TremoloOffset = TremoloOffset == 0 ? TremoloDepth : static_cast<std::int8_t>(-TremoloOffset);
      changed |= kLevelChanged;
    }
    // A period of 0 leaves the countdown below 0 for good: no further flips.
    TremoloCountdown = static_cast<std::int32_t>(static_cast<std::uint32_t>(TremoloCountdown) - 1u);
  }
  return changed;
}

int TSoundDevice::TremoloLevel() const { return std::clamp(Volume + TremoloOffset, 0, 15); }

std::int16_t* TSoundDevice::SkipRestOfNote(std::int16_t* out, std::int16_t* end) {
  const std::int64_t room = end - out;
  if (NoteSamplesLeft <= 0) {
    NoteSamplesLeft = 0;
    return out;
  }
  // With exactly `room` samples left, the path below returns `end` with 0 left, and the next call
  // returns at once.
  if (NoteSamplesLeft < room) {
    out += NoteSamplesLeft;
    NoteSamplesLeft = 0;
    return out;
  }
  NoteSamplesLeft -= static_cast<std::int32_t>(room);
  return end;
}

}  // namespace sonnik
