// The instrument tables a score fills: FM voices (they keep their values from
// one score to the next until a score sets them again) and square-wave
// envelopes (cleared with every score).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace sonnik {

struct TFMOperator {
  std::uint8_t AR = 0, DR = 0, SR = 0, RR = 0, SL = 0, TL = 0, KS = 0, ML = 0, AM = 0;
  std::int8_t DT = 0;  // -3..3
};

struct TFMVoice {
  std::uint8_t LfoA = 0, LfoB = 0;
  std::uint16_t LfoC = 0;
  std::uint8_t Algorithm = 0, Feedback = 0;
  std::array<TFMOperator, 4> Operators{};  // operators 1 to 4
};

// Value 0 is the step length in ticks, the others are levels.
struct TSSGEnvelope {
  std::vector<std::uint8_t> Values;
  std::int32_t Count() const { return static_cast<std::int32_t>(Values.size()); }
};

constexpr int kFMVoiceCount = 21;     // voices 0 to 20
constexpr int kSSGEnvelopeLast = 20;  // envelopes 1 to 20

struct TInstruments {
  std::array<TFMVoice, kFMVoiceCount> FMVoices{};
  std::array<TSSGEnvelope, kSSGEnvelopeLast + 1> SSGEnvelopes{};  // entry 0 unused
};

}  // namespace sonnik
