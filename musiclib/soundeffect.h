// The generator that turns one sound definition into samples: two square
// tones with smoothed edges, each with its own linear pitch and volume sweep,
// and a noise source that can be mixed into either tone, all updated every
// 367 samples (about 60 times a second). The player owns one for the
// sound-effect stream and the drum device another, at half level. A
// definition lasts exactly 367 x Duration samples.
#pragma once

#include <array>
#include <cstdint>

#include "musiclib/noiseperiods.h"
#include "musiclib/sounddefinitions.h"

namespace sonnik {

constexpr std::int32_t kSamplesPerUpdate = 367;

// Weights (of 256) of the samples after a tone's edge; a rising edge reads
// entries 28, 22, 16, 10 and 4, a falling edge their negations.
inline constexpr std::array<std::int32_t, 32> EdgeRamp = {
    255,  253,  250,  246,  241,  235,  227,  218,  207,  193,  175,  154,  126,  94,   59,   20,
    -20,  -59,  -94,  -126, -154, -175, -193, -207, -218, -227, -235, -241, -246, -250, -253, -255};

// Phase step of a 16.16 tone period: the tone sounds at step x 22050 / 65536
// Hz. A negative period counts as 0.
std::uint32_t PeriodToStep(std::int32_t period);

class TSoundEffect {
 public:
  // `output_shift` 0 for the effect stream, 1 (half level) for drums. Noise
  // periods come from `noise`, which outlives the generator.
  TSoundEffect(NoisePeriodGenerator& noise, std::uint8_t output_shift);

  void Start(const TSoundDefinition* definition);
  // Adds samples from `out` up to `end` or until the definition is over;
  // returns where it stopped.
  std::int16_t* Render(std::int16_t* out, std::int16_t* end);

  const TSoundDefinition* Definition = nullptr;
  std::int32_t UpdateCountdown = kSamplesPerUpdate;
  static constexpr std::int32_t UpdateInterval = kSamplesPerUpdate;
  std::int32_t TicksLeft = 0;
  std::array<std::int32_t, 2> ToneAmp{};
  std::array<std::uint32_t, 2> TonePhase{};
  std::array<std::uint32_t, 2> ToneStep{};
  std::array<std::int32_t, 2> TonePeriod{};  // 16.16
  std::array<std::int32_t, 2> ToneSweep{};   // 16.16
  std::array<std::int32_t, 2> VolCountLeft{};
  std::array<std::int32_t, 2> ToneCountLeft{};
  std::array<std::int16_t, 2> VolumeLevel{};  // 8.8
  std::array<std::int16_t, 2> VolumeSweep{};  // 8.8
  std::int32_t NoisePeriod = 0;               // 16.16
  std::int32_t NoiseSweep = 0;                // 16.16
  std::int32_t NoiseCountLeft = 0;
  std::uint32_t NoisePhase = 0;
  std::uint32_t NoiseStep = 0;
  std::uint32_t NoiseWhole = 0;
  std::int32_t NoiseCounter = 0;
  std::array<bool, 2> ToneSweepOn{};
  std::array<bool, 2> VolSweepOn{};
  std::array<bool, 2> ToneOn{};
  bool NoiseSweepOn = false;
  std::uint8_t NoiseBit = 0;
  std::array<std::uint8_t, 2> LastBit{};
  std::array<std::int8_t, 2> RampIndex{};
  static constexpr std::int8_t RampStep = 6;  // ramp entries skipped per sample
  std::uint8_t OutputShift = 0;

 private:
  void RestartVolume(int k);
  void RestartTone(int k);
  void Update();
  void StepNoise();

  NoisePeriodGenerator& noise_;
};

}  // namespace sonnik
