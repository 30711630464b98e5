// The 200 event flags that scripts switch and event pages test.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace vn {

constexpr int kEventFlagCount = 200;
constexpr int kPackedFlagBytes = 25;

// Each 0 (off) or 1 (on).
extern std::array<std::uint8_t, kEventFlagCount>& EventFlags;

// A flag number outside 0..199 (page conditions use 200 for "no flag") is
// never set, and setting it does nothing.
bool IsEventFlagSet(int flag);
void SetEventFlag(int flag, bool on);
void ClearEventFlags();

// Eight flags a byte as saved games hold them: flag 8k + j is bit 7 - j of byte k.
void PackEventFlags(std::span<std::uint8_t, kPackedFlagBytes> out);
void UnpackEventFlags(std::span<const std::uint8_t, kPackedFlagBytes> in);

}  // namespace vn
