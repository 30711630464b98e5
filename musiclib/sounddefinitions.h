// Sound definitions: short sounds of two square tones and a noise source with
// linear sweeps, grouped into 64 slots of chains that play one after another.
// Slots 0 to 6 are the drum sounds of the drum channel; the others are sound
// effects.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace sonnik {

struct TSoundDefinition {
  struct ToneBlock {
    std::int16_t ToneStart = 0;  // period
    std::int16_t ToneDelta = 0;
    std::uint16_t ToneCount = 0;  // updates
    std::uint8_t ToneRepeat = 0;
  };
  struct VolumeBlock {
    std::int16_t VolStart = 0;  // 0..15
    std::int16_t VolDelta = 0;
    std::uint16_t VolCount = 0;  // updates
    std::uint8_t VolRepeat = 0;
  };
  std::uint16_t Duration = 0;  // updates of 367 samples
  std::array<ToneBlock, 2> Tones{};
  std::array<VolumeBlock, 2> Volumes{};
  std::uint8_t NoiseMode = 0;
  std::uint8_t NoiseStart = 0;
  std::int8_t NoiseDelta = 0;
  std::uint8_t NoiseRepeat = 0;
  std::uint16_t NoiseCount = 0;
  std::uint8_t Next = 0;  // next definition of the chain, 0 at its end
};

constexpr int kSoundDefinitionCount = 128;  // numbered 1 to 128
constexpr int kSoundSlotCount = 64;

struct TSoundBank {
  std::array<TSoundDefinition, kSoundDefinitionCount + 1> Definitions{};  // entry 0 unused
  std::array<std::uint8_t, kSoundSlotCount> Slots{};  // first definition of each chain, 0 = empty

  // Definition `number`, or null for 0 and numbers beyond the table.
  const TSoundDefinition* Definition(int number) const {
    return number >= 1 && number <= kSoundDefinitionCount ? &Definitions[number] : nullptr;
  }
  void Clear() { *this = TSoundBank{}; }
};

// Reads a normalised sound-definition text (lines ended by zero bytes) into
// `bank`, replacing every earlier definition. Never refuses a text.
void ParseSoundDefinitions(const std::uint8_t* text, std::size_t length, TSoundBank& bank);

}  // namespace sonnik
