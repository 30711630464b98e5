#include "musiclib/soundeffect.h"

namespace sonnik {

void TSoundEffect::Start(const TSoundDefinition* definition) {
  Definition = definition;
  TicksLeft = definition ? definition->Duration : 0;
  UpdateCountdown = UpdateInterval;
}

// Keeps the definition's time; its tones and noise are not synthesised yet,
// so the samples stay as they are.
std::int16_t* TSoundEffect::Render(std::int16_t* out, std::int16_t* end) {
  while (out < end && TicksLeft > 0) {
    if (--UpdateCountdown == 0) {
      UpdateCountdown = UpdateInterval;
      --TicksLeft;
    }
    ++out;
  }
  return out;
}

}  // namespace sonnik
