// Reading the fields of the game's fixed-size data records.
#pragma once

#include <cstdint>
#include <string>

namespace vn {

// Unsigned 16-bit, low byte first.
inline int ReadU16(const std::uint8_t* p) { return p[0] | (p[1] << 8); }

// A 17-byte name field: its text up to the first zero byte, never past the field.
inline std::string RecordName(const std::uint8_t* p) {
  constexpr int kNameField = 17;
  int n = 0;
  while (n < kNameField && p[n] != 0) ++n;
  return std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n));
}

}  // namespace vn
