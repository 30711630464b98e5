// Item.dat: 128 item records of 26 bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/gamefolder/files.h"

namespace gamefolder {

struct ItemRecord {
  std::string name;  // Shift-JIS bytes, at most 17
  std::uint16_t price = 0;
  std::uint8_t kind = 0;
  std::uint16_t value = 0;
  std::uint8_t equipMask = 0;  // bit i: player i may equip it
};

// Item i from items[i]; items not given are all-zero records. More than 128 is refused.
Bytes EncodeItems(const std::vector<ItemRecord>& items);

}  // namespace gamefolder
