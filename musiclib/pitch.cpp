#include "musiclib/pitch.h"

#include <array>
#include <cmath>

namespace sonnik {

namespace {

// Frequency x 65536 of notes 0..96, rounded.
std::array<std::uint32_t, 97> BuildFrequencies() {
  std::array<std::uint32_t, 97> table{};
  for (int n = 0; n <= 96; ++n) {
    table[n] = static_cast<std::uint32_t>(std::llround(440.0 * std::pow(2.0, (n - 45) / 12.0) * 65536.0));
  }
  return table;
}

}  // namespace

std::uint32_t NotePhaseStep(int note) {
  static const std::array<std::uint32_t, 97> frequencies = BuildFrequencies();
  if (note < 0 || note > 96) return 0;
  return frequencies[note] / 11025;
}

std::uint32_t DetunedStep(std::uint8_t note, std::int16_t detune) {
  const std::int64_t s = NotePhaseStep(note);
  const std::int64_t d = detune;
  std::int64_t mixed;
  if (d > 0 && note < 96) {
    mixed = NotePhaseStep(note + 1) * d + (256 - d) * s;
  } else if (d < 0 && note > 0) {
    mixed = s * (256 + d) - d * NotePhaseStep(note - 1);
  } else {
    return static_cast<std::uint32_t>(s);
  }
  // Kept to 32 bits and shifted as an unsigned value, as the step is used.
  return static_cast<std::uint32_t>(mixed) >> 8;
}

}  // namespace sonnik
