// The drum device of channel 0: each drum note plays the chain of sound
// definitions of its slot (drum sound k is slot k) at half level. The drum
// channel always takes its whole note length: a longer sound is cut at the
// next note, a shorter one leaves silence.
#pragma once

#include "musiclib/noiseperiods.h"
#include "musiclib/sounddefinitions.h"
#include "musiclib/sounddevice.h"
#include "musiclib/soundeffect.h"

namespace sonnik {

class TDramSound final : public TSoundDevice {
 public:
  // `sounds` and `noise` belong to the player, which outlives its devices.
  TDramSound(const TSoundBank& sounds, NoisePeriodGenerator& noise) : Sounds(sounds), Effect(noise, 1) {}

  std::int16_t* Render(std::int16_t* out, std::int16_t* end) override;
  void KeyOn() override;
  void Reset() override;

  const TSoundBank& Sounds;
  TSoundEffect Effect;
  std::uint8_t CurrentDefinition = 0;  // 0 = silent
};

}  // namespace sonnik
