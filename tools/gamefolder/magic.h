// Magic.dat: 32 magic records of 20 bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/gamefolder/files.h"

namespace gamefolder {

struct MagicRecord {
  std::string name;  // Shift-JIS bytes, at most 17
  std::uint8_t cost = 0;
  std::uint16_t power = 0;
};

// Magic i from magic[i]; the rest are all-zero records. More than 32 is refused.
Bytes EncodeMagic(const std::vector<MagicRecord>& magic);

}  // namespace gamefolder
