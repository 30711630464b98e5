// The interpreter state of one channel of a score: where its code is and
// what its loops, macro calls and settings are.
#pragma once

#include <array>
#include <cstdint>

namespace sonnik {

// A position in the code: block 0..6 a channel, 7 and up macro block - 7.
struct CodePtr {
  std::int16_t block = -1;  // -1: none
  std::uint32_t pos = 0;

  bool None() const { return block < 0; }
  bool operator==(const CodePtr&) const = default;
};

constexpr int kNestingLimit = 16;  // open loops and macro calls a channel records

struct TMMLChannel {
  std::array<CodePtr, kNestingLimit> MacroReturn{};
  std::array<CodePtr, kNestingLimit> LoopStart{};
  std::array<std::uint8_t, kNestingLimit> LoopCount{};  // repetitions left, 0 = endless
  std::int32_t MacroDepth = 0;
  std::int32_t LoopDepth = 0;
  std::uint8_t DefaultLength = 16;  // ticks
  std::uint8_t Octave = 4;          // 1..8
  std::uint8_t Gate = 7;            // eighths
  std::uint16_t Portamento = 0;     // ticks
  bool Waiting = false;             // at the end of its line
  bool TempoSet = false;            // its device has been given a tempo
};

}  // namespace sonnik
