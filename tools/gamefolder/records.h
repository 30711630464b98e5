// Field writers shared by the fixed-size record files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "tools/gamefolder/files.h"

namespace gamefolder {

// A 17-byte name field: the name's bytes (Shift-JIS), zero-filled. A name of
// 17 bytes fills the field without a terminator; a longer one is refused.
void PutName(Bytes& out, std::size_t offset, const std::string& name);

// Unsigned 16-bit, low byte first.
void PutU16(Bytes& out, std::size_t offset, std::uint16_t value);

}  // namespace gamefolder
