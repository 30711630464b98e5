/*
 * Adds the text length to the table's fixed length only for counted instructions: '*' with `next`
 * 5 takes 2 + 5 = 7 bytes.
 */
#include "player/formats/instructionlength.h"

namespace vn {

int InstructionLength(std::uint8_t op, std::uint8_t next) {
  const OpcodeInfo& info = kOpcodeTable[op];
  return info.length + (info.counted ? next : 0);
}

}  // namespace vn
