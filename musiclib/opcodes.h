// The byte code of a compiled score. Notes C..B are opcodes 0 to 11 with one
// length byte; every other opcode is followed by the operand bytes that
// OperandCount gives.
#pragma once

#include <cstdint>

namespace sonnik::op {

constexpr std::uint8_t kRest = 12;         // length
constexpr std::uint8_t kWait = 13;         // length
constexpr std::uint8_t kOctave = 14;       // octave
constexpr std::uint8_t kLength = 15;       // default length
constexpr std::uint8_t kGate = 16;         // gate in eighths
constexpr std::uint8_t kVolume = 17;       // volume
constexpr std::uint8_t kVoice = 18;        // voice or envelope number
constexpr std::uint8_t kTempo = 19;        // tempo
constexpr std::uint8_t kDetune = 20;       // low byte, high byte
constexpr std::uint8_t kTie = 21;
constexpr std::uint8_t kPortamento = 22;   // ticks
constexpr std::uint8_t kTremoloOn = 23;    // depth, period, delay
constexpr std::uint8_t kVibratoOn = 24;    // depth, period, delay
constexpr std::uint8_t kTremoloOff = 25;
constexpr std::uint8_t kVibratoOff = 26;
constexpr std::uint8_t kOctaveUp = 27;
constexpr std::uint8_t kOctaveDown = 28;
constexpr std::uint8_t kLoopStart = 29;    // count, 0 = endless
constexpr std::uint8_t kLoopEnd = 30;
constexpr std::uint8_t kMacroCall = 31;    // macro number
constexpr std::uint8_t kLineEnd = 32;
constexpr std::uint8_t kEnd = 33;          // end of a channel or macro

constexpr int OperandCount(std::uint8_t opcode) {
  if (opcode <= 19) return 1;
  switch (opcode) {
    case kDetune: return 2;
    case kPortamento: case kLoopStart: case kMacroCall: return 1;
    case kTremoloOn: case kVibratoOn: return 3;
    default: return 0;
  }
}

}  // namespace sonnik::op
