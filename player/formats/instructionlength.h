// The length of every record of an event script, shared by everything that
// walks a script: the event-file reader, the interpreter's branch skipping and
// the count of the characters in message texts.
#pragma once

#include <cstdint>

#include "player/formats/scriptopcodes.h"

namespace vn {

// The record that starts an event page: 0xFF, one unused byte, the 8-byte page header.
inline constexpr std::uint8_t kPageRecord = OpByte(Opcode::PageRecord);
// A message: '*', the text length n, then n bytes of text.
inline constexpr std::uint8_t kMessageInstruction = OpByte(Opcode::Message);

// Bytes taken by the record that starts with `op`, the instruction byte
// included; `next` is the byte after it (the text length of a message).
// 0 when `op` starts no record.
int InstructionLength(std::uint8_t op, std::uint8_t next);

}  // namespace vn
