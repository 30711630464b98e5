// Renders a channel device's current note into a buffer, in one go or in
// pieces as the chunk renderer would.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "musiclib/sounddevice.h"

namespace sonnik::testing {

// Up to `samples` samples of the note just keyed on, rendered `piece`
// samples at a time; stops where the note ends.
inline std::vector<std::int16_t> RenderNote(TSoundDevice& device, std::size_t samples, std::size_t piece = 0) {
  std::vector<std::int16_t> out(samples, 0);
  if (piece == 0) piece = samples;
  std::int16_t* pos = out.data();
  std::int16_t* const end = out.data() + out.size();
  while (pos < end) {
    std::int16_t* const limit = pos + std::min<std::size_t>(piece, static_cast<std::size_t>(end - pos));
    std::int16_t* const stop = device.Render(pos, limit);
    if (stop < limit) break;  // the note has ended
    pos = stop;
  }
  return out;
}

// Largest magnitude over [from, to).
inline int Peak(const std::vector<std::int16_t>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  int peak = 0;
  for (std::size_t i = from; i < std::min(to, s.size()); ++i) peak = std::max(peak, std::abs(int{s[i]}));
  return peak;
}

}  // namespace sonnik::testing
