/*
 * Turns volumes into gains and sums the playing rings block by block. One mutex covers the ring
 * list and the whole of Mix, so rings are added, removed or marked lost between mixes and not
 * within one.
 */
#include "musiclib/device/ringmixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace sonnik {

std::int32_t GainOfVolume(std::int32_t volume) {
  if (volume <= -10000) return 0;
  if (volume >= 0) return 65536;
  // 2000 units are a factor of ten: -2000 gives 6553.6, rounded to 6554.
  return static_cast<std::int32_t>(std::lround(65536.0 * std::pow(10.0, volume / 2000.0)));
}

std::shared_ptr<Ring> RingMixer::Add(std::uint32_t size) {
  auto ring = std::make_shared<Ring>();
  ring->bytes.assign(size, 0);
  std::lock_guard lock(mutex_);
  rings_.push_back(ring);
  return ring;
}

void RingMixer::Remove(const std::shared_ptr<Ring>& ring) {
  std::lock_guard lock(mutex_);
  // The mixer drops only its own reference; the ring lives on while a buffer still holds it.
  std::erase(rings_, ring);
}

void RingMixer::LoseAll() {
  std::lock_guard lock(mutex_);
  for (auto& ring : rings_) {
    ring->lost = true;
    ring->playing = false;
  }
}

void RingMixer::Mix(std::int16_t* out, std::size_t samples) {
  constexpr std::size_t kBlock = 256;
  // Summing in 32 bits lets saturation wait until all rings are in: 30000 + 30000 is 60000, then
  // clamped to 32767.
  std::int32_t sum[kBlock];
  std::lock_guard lock(mutex_);
  while (samples > 0) {
    const std::size_t n = std::min(samples, kBlock);
    std::fill_n(sum, n, 0);
    for (auto& ring : rings_) {
      if (!ring->playing || ring->lost || ring->bytes.size() < 2) continue;
      const std::uint32_t size = static_cast<std::uint32_t>(ring->bytes.size()) & ~1u;
      std::uint32_t cursor = ring->cursor & ~1u;
      for (std::size_t i = 0; i < n; ++i) {
        std::int16_t sample;
        std::memcpy(&sample, &ring->bytes[cursor], sizeof sample);
        sum[i] += static_cast<std::int32_t>((std::int64_t{sample} * ring->gain) >> 16);
        cursor += 2;
        if (cursor >= size) cursor = 0;
      }
      ring->cursor = cursor;
    }
    for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::int16_t>(std::clamp(sum[i], -32768, 32767));
    out += n;
    samples -= n;
  }
}

}  // namespace sonnik
