#include "musiclib/dramsound.h"

#include <algorithm>

namespace sonnik {

namespace {

constexpr std::uint8_t kDrumSlots = 10;

}  // namespace

void TDramSound::KeyOn() {
  NoteSamplesLeft = static_cast<std::int32_t>(std::int64_t{Length} * SamplesPerTick);
  CurrentDefinition = 0;
  // Definitions of duration 0 at the start of the chain are not skipped here:
  // Render passes over them.
  if (Note < kDrumSlots && Sounds.Slots[Note] != 0) {
    CurrentDefinition = Sounds.Slots[Note];
    Effect.Start(Sounds.Definition(CurrentDefinition));
  }
}

void TDramSound::Reset() {
  TSoundDevice::Reset();
  CurrentDefinition = 0;
}

std::int16_t* TDramSound::Render(std::int16_t* out, std::int16_t* end) {
  const std::int64_t samples = std::clamp<std::int64_t>(NoteSamplesLeft, 0, end - out);
  std::int16_t* const limit = out + samples;
  NoteSamplesLeft -= static_cast<std::int32_t>(samples);
  // A chain is at most every definition long; more links than that can only
  // be a loop of definitions that take no time.
  for (int links = 0; CurrentDefinition != 0 && out < limit; ++links) {
    out = Effect.Render(out, limit);
    if (out >= limit) break;
    const TSoundDefinition* played = Sounds.Definition(CurrentDefinition);
    CurrentDefinition = played && links < kSoundDefinitionCount ? played->Next : 0;
    if (CurrentDefinition != 0) Effect.Start(Sounds.Definition(CurrentDefinition));
  }
  return limit;
}

}  // namespace sonnik
