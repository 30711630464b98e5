/*
 * Writes name and number fields into a buffer the caller has already sized; an offset past its end
 * throws instead of growing it.
 */
#include "tools/gamefolder/records.h"

#include <stdexcept>

namespace gamefolder {

void PutName(Bytes& out, std::size_t offset, const std::string& name) {
  constexpr std::size_t kNameField = 17;
  if (name.size() > kNameField) throw std::invalid_argument("name longer than 17 bytes: " + name);
  for (std::size_t i = 0; i < kNameField; ++i) {
    // Writes all 17 bytes, so a short name also clears what the field held before.
    out.at(offset + i) = i < name.size() ? static_cast<std::uint8_t>(name[i]) : 0;
  }
}

void PutU16(Bytes& out, std::size_t offset, std::uint16_t value) {
  out.at(offset) = static_cast<std::uint8_t>(value & 0xFF);
  out.at(offset + 1) = static_cast<std::uint8_t>(value >> 8);
}

}  // namespace gamefolder
