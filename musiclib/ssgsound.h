// The square-wave voice of channels 4 to 6, in the manner of a PSG: a square
// with rounded edges, sixteen volume steps on a fixed level curve, and an
// optional software envelope that steps the level at a fixed tick interval.
// A note sounds for its gate and is silent for the rest, with no release.
#pragma once

#include "musiclib/sounddevice.h"

namespace sonnik {

class TSSGSound final : public TSoundDevice {
 public:
  std::int16_t* Render(std::int16_t* out, std::int16_t* end) override;
  void KeyOn() override;
  void Reset() override;
  void SetEnvelope(const TSSGEnvelope* envelope) override { Envelope = envelope; }

  const TSSGEnvelope* Envelope = nullptr;  // the "@" envelope, or none
  std::int32_t EnvStepSamples = 0;
  std::int32_t EnvCountdown = 0;
  std::int32_t EnvIndex = 0;
  std::int16_t Amplitude = 0;
  bool EnvActive = false;
  std::uint32_t Phase = 0;

 private:
  // Envelope value `index` (0 outside the envelope).
  std::int32_t EnvValue(std::int32_t index) const;
  // The level curve's amplitude at the sounding level times `factor`, kept
  // to 16 bits.
  std::int16_t LevelTimes(std::int32_t factor) const;
};

}  // namespace sonnik
