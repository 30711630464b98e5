// The base of the channel devices (square wave, FM, drums). The sequencer
// sets a note's fields and calls KeyOn; Render then adds the note's samples to
// the chunk. What all devices share lives here: timing (length, gate, tempo),
// pitch with detune, and the per-sample portamento, vibrato and tremolo.
#pragma once

#include <cstdint>

#include "musiclib/instruments.h"

namespace sonnik {

// Adds `value` to a mix sample, wrapping at 16 bits.
inline void AddWrapped(std::int16_t& sample, std::int32_t value) {
  sample = static_cast<std::int16_t>(static_cast<std::uint16_t>(sample) + static_cast<std::uint32_t>(value));
}

// Samples per tick at tempo `tempo` (0 counts as 120).
std::int32_t SamplesPerTickAt(std::uint8_t tempo);

class TSoundDevice {
 public:
  virtual ~TSoundDevice() = default;

  // Adds this device's samples to [out, end) up to the end of the current
  // note; returns where it stopped (before `end` only when the note ended).
  virtual std::int16_t* Render(std::int16_t* out, std::int16_t* end) = 0;
  // Starts the note just set.
  virtual void KeyOn() = 0;
  virtual void Reset();

  // The "@" command: channels 1 to 3 select an FM voice, 4 to 6 an envelope
  // (null for none). A device without voices ignores them.
  virtual void SetFMVoice(const TFMVoice* /*voice*/) {}
  virtual void SetEnvelope(const TSSGEnvelope* /*envelope*/) {}

  void SetTempo(std::uint8_t tempo);

  // Note number 0..95 (drum sound 0..6 on the drum channel); 96 and above,
  // 255 for a rest, sound nothing.
  std::uint8_t Note = 255;
  std::uint8_t PrevNote = 0;     // the note before, where a portamento starts
  std::uint8_t Gate = 7;         // sounding part of a note in eighths
  std::uint8_t Volume = 15;      // 0..15
  std::int8_t TremoloDepth = 0;  // volume steps, 0 = off
  std::int8_t TremoloOffset = 0;
  std::uint8_t TremoloPeriod = 0;  // ticks
  std::uint8_t TremoloDelay = 0;   // ticks
  std::int16_t VibratoDepth = 0;   // 1/256 semitone, 0 = off
  std::int16_t VibratoOffset = 0;
  std::uint8_t VibratoPeriod = 0;  // ticks
  std::uint8_t VibratoDelay = 0;   // ticks
  std::int16_t Detune = 0;         // 1/256 semitone
  std::int16_t Portamento = 0;     // glide length in ticks, 0 = none
  std::uint16_t PortamentoStep = 0;
  std::uint16_t PortamentoCountdown = 0;  // samples
  std::uint16_t VibratoCountdown = 0;     // samples
  std::uint16_t Length = 16;              // ticks
  std::int32_t SamplesPerTick = 626;
  std::int32_t NoteSamplesLeft = 0;
  std::int32_t GateSamplesLeft = 0;
  std::int32_t TremoloCountdown = 0;
  std::uint32_t PhaseStep = 0;
  std::uint32_t PortamentoFrom = 0;
  std::uint32_t PortamentoTo = 0;

 protected:
  // The key-on shared by the square-wave and FM devices: note and gate
  // lengths, modulation restart, phase step.
  void CommonKeyOn();

  // What one sample of modulation changed.
  static constexpr int kPitchChanged = 1;
  static constexpr int kLevelChanged = 2;
  // Portamento, vibrato and tremolo for one sample, in that order. Most
  // notes have none of them, and this runs for every sample.
  bool Modulating() const { return Portamento > 0 || VibratoDepth != 0 || TremoloDepth != 0; }
  int Modulate() { return Modulating() ? ModulateStep() : 0; }
  int ModulateStep();
  // The sounding volume: Volume plus the tremolo offset, limited to 0..15.
  int TremoloLevel() const;
  // The rest of the current note is silence: moves past it, at most to `end`.
  std::int16_t* SkipRestOfNote(std::int16_t* out, std::int16_t* end);
};

}  // namespace sonnik
