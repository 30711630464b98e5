/*
 * Packs magic records into a zeroed 640-byte buffer, so the size does not depend on how many are
 * given.
 */
#include "tools/gamefolder/magic.h"

#include <stdexcept>

#include "tools/gamefolder/records.h"

namespace gamefolder {

Bytes EncodeMagic(const std::vector<MagicRecord>& magic) {
  constexpr std::size_t kCount = 32, kSize = 20;
  if (magic.size() > kCount) throw std::invalid_argument("more than 32 magic");
  Bytes out(kCount * kSize, 0);
  for (std::size_t i = 0; i < magic.size(); ++i) {
    // Record 2 starts at byte 40: name at 40..56, cost at 57, power at 58..59.
    const std::size_t at = i * kSize;
    PutName(out, at, magic[i].name);
    out[at + 17] = magic[i].cost;
    PutU16(out, at + 18, magic[i].power);
  }
  return out;
}

}  // namespace gamefolder
