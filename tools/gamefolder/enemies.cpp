/*
 * Packs enemy groups and encounter areas into fixed-size tables prefilled with their empty value,
 * so only given entries are written. Too many entries, or a bit number or screen out of range,
 * throws std::invalid_argument.
 */
#include "tools/gamefolder/enemies.h"

#include <stdexcept>

#include "tools/gamefolder/records.h"

namespace gamefolder {

namespace {

// Bit n of a field, the most significant bit of each byte first.
void SetFieldBits(Bytes& out, std::size_t offset, const std::vector<int>& numbers, int limit) {
  for (int n : numbers) {
    if (n < 0 || n >= limit) throw std::invalid_argument("bit number out of range: " + std::to_string(n));
    // Number 10 sets 0x20 in byte 1; the OR keeps bits set earlier, so a repeated number changes
    // nothing.
    out[offset + static_cast<std::size_t>(n / 8)] |= static_cast<std::uint8_t>(0x80 >> (n % 8));
  }
}

}  // namespace

Bytes EncodeEnemies(const std::vector<EnemyGroupRecord>& groups) {
  constexpr std::size_t kGroups = 32, kPerGroup = 5, kSize = 40;
  if (groups.size() > kGroups) throw std::invalid_argument("more than 32 enemy groups");
  Bytes out(kGroups * kPerGroup * kSize, 0);
  for (std::size_t g = 0; g < groups.size(); ++g) {
    if (groups[g].size() > kPerGroup) throw std::invalid_argument("more than 5 enemies in a group");
    for (std::size_t i = 0; i < groups[g].size(); ++i) {
      const EnemyRecord& e = groups[g][i];
      // Short groups still occupy five slots: enemy 1 of group 2 is slot 11, at byte 440.
      const std::size_t at = (g * kPerGroup + i) * kSize;
      PutName(out, at, e.name);
      out[at + 17] = e.picture;
      PutU16(out, at + 18, e.hp);
      PutU16(out, at + 20, e.attack);
      PutU16(out, at + 22, e.defense);
      PutU16(out, at + 24, e.speed);
      PutU16(out, at + 26, e.exp);
      PutU16(out, at + 28, e.gold);
      // The limits are the field widths in bits: bytes 30 to 33, then 34 to 39, the record's last.
      SetFieldBits(out, at + 30, e.affectedBy, 32);
      SetFieldBits(out, at + 34, e.abilities, 48);
    }
  }
  return out;
}

Bytes EncodeEnemyMap(const std::vector<EncounterArea>& areas) {
  Bytes out(32 * 32, 32);
  for (const EncounterArea& a : areas) {
    if (a.screenX < 0 || a.screenX >= 32 || a.screenY < 0 || a.screenY >= 32) {
      throw std::invalid_argument("screen outside the world");
    }
    // Row by row: screen (3, 2) is byte 67. A repeated screen keeps the last group given.
    out[static_cast<std::size_t>(a.screenX + 32 * a.screenY)] = a.group;
  }
  return out;
}

}  // namespace gamefolder
