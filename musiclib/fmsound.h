// The FM voice of channels 1 to 3, in the manner of an OPN chip: four sine
// operators, each with its own frequency multiple and attack/decay/sustain/
// release envelope, connected by one of eight algorithms, operator 1 able to
// modulate itself. A channel without a voice plays a plain sine. An FM note
// sounds over its whole length: the gate decides when the operators are
// released.
#pragma once

#include <array>
#include <cstdint>

#include "musiclib/sounddevice.h"

namespace sonnik {

// Envelope phases of an operator.
enum : std::uint8_t { kAttack = 0, kDecay = 1, kSustain = 2, kRelease = 3, kOff = 4 };

struct TFMOperatorState {
  std::uint8_t EGPhase = kOff;
  std::int32_t EGLevel = 0;  // linear amplitude, full scale 2^26
  std::int32_t AttackRate = 0, DecayRate = 0, SustainRate = 0, ReleaseRate = 0;  // level change per sample
  std::int32_t PeakLevel = 0, SustainLevel = 0;
  std::uint32_t Phase = 0, Step = 0;
};

// Per algorithm and operator: bit 0 a carrier (heard), bits 0x40, 0x20 and
// 0x10 modulate operator 2, 3 or 4.
inline constexpr std::array<std::array<std::uint8_t, 4>, 8> AlgorithmTable = {{
    {0x40, 0x20, 0x10, 0x01},  // 1 -> 2 -> 3 -> 4
    {0x20, 0x20, 0x10, 0x01},  // (1 + 2) -> 3 -> 4
    {0x10, 0x20, 0x10, 0x01},  // 1 -> 4, 2 -> 3 -> 4
    {0x40, 0x10, 0x10, 0x01},  // 1 -> 2 -> 4, 3 -> 4
    {0x40, 0x01, 0x10, 0x01},  // 1 -> 2, 3 -> 4
    {0x70, 0x01, 0x01, 0x01},  // 1 -> 2, 3 and 4
    {0x40, 0x01, 0x01, 0x01},  // 1 -> 2, 3 and 4 alone
    {0x01, 0x01, 0x01, 0x01},  // four plain sines
}};

// Frequency of note 0..96 in whole Hz (for key scaling); 0 outside.
std::uint32_t NoteHz(int note);

// What an operator's detune adds to the base step at the device's phase
// step: DT times the detune constant of the step's octave block, per sample,
// eighths. Zero for every pitch a score can play.
std::int32_t OperatorDetune(std::int8_t dt, std::uint32_t phase_step);

class TFMSound final : public TSoundDevice {
 public:
  std::int16_t* Render(std::int16_t* out, std::int16_t* end) override;
  void KeyOn() override;
  void Reset() override;
  void SetFMVoice(const TFMVoice* voice) override { Voice = voice; }

  // Operator steps from base step `base` (each operator's multiple applied).
  void SetFrequency(std::uint32_t base);
  // Operator steps for note `note` moved by `detune` 256ths of a semitone.
  void SetPitch(std::uint8_t note, std::int16_t detune);

  const TFMVoice* Voice = nullptr;
  std::int16_t Feedback = 0;  // operator 1's own modulation input
  std::array<TFMOperatorState, 4> Operators{};
  std::uint8_t SoundingLevel = 15;
  bool Silenced = false;

 private:
  void StartOperator(int k);
  std::int32_t PlainSample();
  std::int32_t VoiceSample();
  // How many of the next `limit` samples change no envelope's phase and do
  // not close the gate.
  std::int64_t SteadySamples(std::int64_t limit) const;
  // `samples` such samples.
  std::int16_t* RenderSteady(std::int16_t* out, std::int64_t samples);
  // `samples` of the gate pass; at its end the operators are released. Runs
  // for every sample, so the open gate's count is kept out of a call.
  void PassGate(std::int32_t samples) {
    if (GateSamplesLeft <= 0) return;  // a gate of 0 never closes
    if (GateSamplesLeft > samples) {
      GateSamplesLeft -= samples;
      return;
    }
    CloseGate();
  }
  // The gate closes: the operators are released; a plain sine falls silent.
  void CloseGate();
};

}  // namespace sonnik
