/*
 * Range-checked access to an array of one-byte flags, plus packing it eight flags a byte and back;
 * both directions use the same bit order, so unpacking restores what was packed.
 */
#include "player/game/records/eventflags.h"

namespace vn {

bool IsEventFlagSet(int flag) {
  return flag >= 0 && flag < kEventFlagCount && EventFlags[static_cast<std::size_t>(flag)] != 0;
}

void SetEventFlag(int flag, bool on) {
  if (flag >= 0 && flag < kEventFlagCount) EventFlags[static_cast<std::size_t>(flag)] = on ? 1 : 0;
}

void ClearEventFlags() { EventFlags.fill(0); }

void PackEventFlags(std::span<std::uint8_t, kPackedFlagBytes> out) {
  for (std::size_t k = 0; k < out.size(); ++k) {
    std::uint8_t byte = 0;
    // Flag 0 goes to bit 7 of byte 0, flag 9 to bit 6 of byte 1.
    for (std::size_t j = 0; j < 8; ++j) byte = static_cast<std::uint8_t>(byte | ((EventFlags[8 * k + j] & 1) << (7 - j)));
    out[k] = byte;
  }
}

void UnpackEventFlags(std::span<const std::uint8_t, kPackedFlagBytes> in) {
  for (std::size_t k = 0; k < in.size(); ++k) {
    for (std::size_t j = 0; j < 8; ++j) EventFlags[8 * k + j] = (in[k] >> (7 - j)) & 1;
  }
}

}  // namespace vn
