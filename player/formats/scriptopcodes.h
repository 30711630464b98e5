// The instructions of an event script, each named once with the bytes it
// takes. The file reader, the interpreter, the character count and the
// game-folder writer all take opcodes and lengths from here: a new
// instruction goes into `Opcode` and `kOpcodes`, and the build then asks for
// its handler in the interpreter.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace vn {

// Each instruction is the byte of its character; its operands follow it.
enum class Opcode : std::uint8_t {
  Message = '*',         // text length n, then n bytes of text
  End = ':',             // also ends the Yes branch of a choice
  Choice = '?',          // Yes runs on, No skips past the matching ':'
  Sound = 'b',           // tune, or sound effect + 100
  Member = 'c',          // player, on/off
  PoisonAll = 'd',       // no operands
  Effect = 'e',          // effect character
  Flag = 'f',            // flag, on/off
  Gold = 'g',            // signed amount (16 bits)
  Hp = 'h',              // signed amount
  Item = 'i',            // item, on/off
  Teleport = 'j',        // place: screen (16 bits), tile
  Mp = 'm',              // signed amount
  Inn = 'n',             // price (16 bits)
  Paralyse = 'p',        // no operands
  Ending = 'q',          // no operands
  Shop = 's',            // four items
  ReturnPoint = 't',     // place
  EventDirection = 'v',  // direction character
  HeroDirection = 'w',   // direction character
  Experience = 'x',      // amount (16 bits, unsigned)
  Battle = 'y',          // enemy group
  PageRecord = 0xFF,     // an unused byte, then the 8-byte page header
};

struct OpcodeInfo {
  Opcode op;
  // Bytes taken, the instruction byte included.
  int length;
  // The byte after the instruction counts further bytes of text that follow.
  bool counted = false;
};

inline constexpr std::array kOpcodes = {
    OpcodeInfo{Opcode::Message, 2, true},
    OpcodeInfo{Opcode::End, 1},
    OpcodeInfo{Opcode::Choice, 1},
    OpcodeInfo{Opcode::Sound, 2},
    OpcodeInfo{Opcode::Member, 3},
    OpcodeInfo{Opcode::PoisonAll, 1},
    OpcodeInfo{Opcode::Effect, 2},
    OpcodeInfo{Opcode::Flag, 3},
    OpcodeInfo{Opcode::Gold, 3},
    OpcodeInfo{Opcode::Hp, 3},
    OpcodeInfo{Opcode::Item, 3},
    OpcodeInfo{Opcode::Teleport, 4},
    OpcodeInfo{Opcode::Mp, 3},
    OpcodeInfo{Opcode::Inn, 3},
    OpcodeInfo{Opcode::Paralyse, 1},
    OpcodeInfo{Opcode::Ending, 1},
    OpcodeInfo{Opcode::Shop, 5},
    OpcodeInfo{Opcode::ReturnPoint, 4},
    OpcodeInfo{Opcode::EventDirection, 2},
    OpcodeInfo{Opcode::HeroDirection, 2},
    OpcodeInfo{Opcode::Experience, 3},
    OpcodeInfo{Opcode::Battle, 2},
    OpcodeInfo{Opcode::PageRecord, 10},
};

static_assert(
    [] {
      for (std::size_t i = 0; i < kOpcodes.size(); ++i) {
        if (kOpcodes[i].length < 1) return false;
        for (std::size_t j = 0; j < i; ++j) {
          if (kOpcodes[j].op == kOpcodes[i].op) return false;
        }
      }
      return true;
    }(),
    "every instruction once, with at least its own byte");

constexpr std::uint8_t OpByte(Opcode op) { return static_cast<std::uint8_t>(op); }

// The entry of every byte value; a byte that starts no instruction has length 0.
inline constexpr std::array<OpcodeInfo, 256> kOpcodeTable = [] {
  std::array<OpcodeInfo, 256> table{};
  for (int b = 0; b < 256; ++b) table[static_cast<std::size_t>(b)].op = static_cast<Opcode>(b);
  for (const OpcodeInfo& info : kOpcodes) table[OpByte(info.op)] = info;
  return table;
}();

// Bytes taken by `op` before any counted text.
constexpr int FixedLength(Opcode op) { return kOpcodeTable[OpByte(op)].length; }

}  // namespace vn
