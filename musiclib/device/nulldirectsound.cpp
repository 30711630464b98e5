/*
 * Drives the mixer by hand and simulates losses and refused writes.
 */
#include "musiclib/device/nulldirectsound.h"

namespace sonnik {

std::vector<std::int16_t> NullDirectSound::Advance(std::size_t samples) {
  std::vector<std::int16_t> out(samples);
  Mixer().Mix(out.data(), samples);
  return out;
}

bool NullDirectSound::RestoreDevice() {
  lost_ = false;
  ++restores_;
  return true;
}

bool NullDirectSound::RefuseWrite() {
  int left = failing_writes_.load();
  // A failed exchange reloads `left`, so concurrent writes use up one failure each and never take
  // the count below 0.
  while (left > 0 && !failing_writes_.compare_exchange_weak(left, left - 1)) {
  }
  return left > 0;
}

}  // namespace sonnik
