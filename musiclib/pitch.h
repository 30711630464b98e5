// Note pitches as phase increments. A device adds its step to a 32-bit phase
// every sample and reads the waveform at (phase >> 1) as a 16-bit angle, so a
// step sounds at step * 22050 / 131072 Hz. Note 45 (octave 4, A) is 440 Hz.
#pragma once

#include <cstdint>

namespace sonnik {

// Phase step of note 0..96; 0 above 96.
std::uint32_t NotePhaseStep(int note);

// Step of `note` moved by `detune` 256ths of the distance to the neighbouring
// semitone (linear between the two steps).
std::uint32_t DetunedStep(std::uint8_t note, std::int16_t detune);

}  // namespace sonnik
