// The generator that turns one sound definition into samples; the player owns
// one for the sound-effect stream and the drum device another. A definition
// lasts exactly 367 x Duration samples.
#pragma once

#include <cstdint>

#include "musiclib/sounddefinitions.h"

namespace sonnik {

constexpr std::int32_t kSamplesPerUpdate = 367;

class TSoundEffect {
 public:
  // `output_shift` 0 for the effect stream, 1 (half level) for drums.
  explicit TSoundEffect(std::uint8_t output_shift = 0) : OutputShift(output_shift) {}

  void Start(const TSoundDefinition* definition);
  // Adds samples from `out` up to `end` or until the definition is over;
  // returns where it stopped.
  std::int16_t* Render(std::int16_t* out, std::int16_t* end);

  const TSoundDefinition* Definition = nullptr;
  std::int32_t UpdateCountdown = kSamplesPerUpdate;
  std::int32_t UpdateInterval = kSamplesPerUpdate;
  std::int32_t TicksLeft = 0;
  std::uint8_t OutputShift = 0;
};

}  // namespace sonnik
