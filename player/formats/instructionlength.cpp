#include "player/formats/instructionlength.h"

#include <array>

namespace vn {

namespace {

constexpr std::array<std::uint8_t, 256> MakeLengthTable() {
  std::array<std::uint8_t, 256> t{};
  for (unsigned char c : {':', '?', 'd', 'p', 'q'}) t[c] = 1;
  for (unsigned char c : {'b', 'e', 'v', 'w', 'y'}) t[c] = 2;
  for (unsigned char c : {'c', 'f', 'g', 'h', 'i', 'm', 'n', 'x'}) t[c] = 3;
  for (unsigned char c : {'j', 't'}) t[c] = 4;
  t['s'] = 5;
  t[kPageRecord] = kPageRecordLength;
  return t;
}

constexpr std::array<std::uint8_t, 256> kLengths = MakeLengthTable();

}  // namespace

int InstructionLength(std::uint8_t op, std::uint8_t next) {
  if (op == kMessageInstruction) return 2 + next;
  return kLengths[op];
}

}  // namespace vn
