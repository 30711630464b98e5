#include "musiclib/ssgsound.h"

#include "musiclib/waveforms.h"

namespace sonnik {

namespace {

constexpr std::int32_t kFullLevel = 15;

}  // namespace

std::int32_t TSSGSound::EnvValue(std::int32_t index) const {
  if (!Envelope || index < 0 || index >= Envelope->Count()) return 0;
  return Envelope->Values[static_cast<std::size_t>(index)];
}

std::int16_t TSSGSound::LevelTimes(std::int32_t factor) const {
  return static_cast<std::int16_t>(LevelCurve[TremoloLevel()] * factor);
}

void TSSGSound::KeyOn() {
  CommonKeyOn();
  EnvActive = false;
  Amplitude = LevelTimes(kFullLevel);
  if (Envelope && Envelope->Count() > 1) {
    EnvStepSamples = static_cast<std::int32_t>(std::int64_t{EnvValue(0)} * SamplesPerTick);
    EnvCountdown = EnvStepSamples;
    EnvIndex = 1;
    Amplitude = LevelTimes(EnvValue(1));
    EnvActive = true;
  }
  Phase = 0;  // every note starts at angle 0
}

void TSSGSound::Reset() {
  TSoundDevice::Reset();
  Envelope = nullptr;
}

std::int16_t* TSSGSound::Render(std::int16_t* out, std::int16_t* end) {
  if (Note >= 96) return SkipRestOfNote(out, end);
  std::int32_t rendered = 0;
  while (GateSamplesLeft > 0 && out < end) {
    Phase += PhaseStep;
    const auto angle = static_cast<std::uint16_t>(Phase >> 1);
    if (Modulate() & kLevelChanged) {
      // With an envelope the tremolo scales its current value; once the
      // envelope has run out, a flip silences the rest of the note.
      Amplitude = !Envelope ? LevelTimes(kFullLevel) : EnvActive ? LevelTimes(EnvValue(EnvIndex)) : 0;
    }
    AddWrapped(*out, SoftSquare(angle) * Amplitude / 32768);
    ++out;
    ++rendered;
    --GateSamplesLeft;
    if (EnvActive) {
      // A step length of 0 counts down past 0 and holds the first level.
      EnvCountdown = static_cast<std::int32_t>(static_cast<std::uint32_t>(EnvCountdown) - 1u);
      if (EnvCountdown == 0) {
        ++EnvIndex;
        if (EnvIndex < Envelope->Count()) {
          Amplitude = LevelTimes(EnvValue(EnvIndex));
          EnvCountdown = EnvStepSamples;
        } else {
          EnvActive = false;  // the last level stays
        }
      }
    }
  }
  NoteSamplesLeft -= rendered;
  if (GateSamplesLeft > 0) return out;
  return SkipRestOfNote(out, end);
}

}  // namespace sonnik
