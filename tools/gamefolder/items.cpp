/*
 * Lays items out by index in a zeroed table of 128 records, so item 3 starts at byte 78; unused
 * slots and the last three bytes of each record stay zero.
 */
#include "tools/gamefolder/items.h"

#include <stdexcept>

#include "tools/gamefolder/records.h"

namespace gamefolder {

Bytes EncodeItems(const std::vector<ItemRecord>& items) {
  constexpr std::size_t kCount = 128, kSize = 26;
  if (items.size() > kCount) throw std::invalid_argument("more than 128 items");
  Bytes out(kCount * kSize, 0);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const ItemRecord& item = items[i];
    const std::size_t at = i * kSize;
    PutName(out, at, item.name);
    PutU16(out, at + 17, item.price);
    out[at + 19] = item.kind;
    PutU16(out, at + 20, item.value);
    out[at + 22] = item.equipMask;
  }
  return out;
}

}  // namespace gamefolder
