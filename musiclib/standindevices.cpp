/*
 * Both voices count a note down in samples and leave what remains of it to SkipRestOfNote.
 */
#include "musiclib/standindevices.h"

namespace sonnik {

void TPlainTone::KeyOn() {
  CommonKeyOn();
  phase_ = 0;
}

std::int16_t* TPlainTone::Render(std::int16_t* out, std::int16_t* end) {
  if (Note < 96) {
    while (GateSamplesLeft > 0 && NoteSamplesLeft > 0 && out < end) {
      Modulate();
      phase_ += PhaseStep;
      const std::int32_t amplitude = SoundingLevel() * 200;
      // The test reads bit 16 of phase_, so the sign flips every 0x10000 of phase and a period
      // takes 0x20000.
      AddWrapped(*out, (phase_ >> 1) & 0x8000 ? -amplitude : amplitude);
      ++out;
      --GateSamplesLeft;
      --NoteSamplesLeft;
    }
  }
  return SkipRestOfNote(out, end);
}

void TSilentDrum::KeyOn() {
  NoteSamplesLeft = static_cast<std::int32_t>(std::int64_t{Length} * SamplesPerTick);
  GateSamplesLeft = 0;
}

}  // namespace sonnik
