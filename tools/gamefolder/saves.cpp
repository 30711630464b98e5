/*
 * Lays out a saved game at fixed offsets: player entries, position and gold, members, flag bits,
 * items and counts, then the remaining places and mode bytes. Most writes index the buffer
 * unchecked, so offsets, array sizes and the total of 270 have to change together.
 */
#include "tools/gamefolder/saves.h"

namespace gamefolder {

namespace {

// Stores the lowest width bytes of v, low byte first, and drops the rest. Width must not exceed 4,
// because shifting a 32-bit value by 32 or more is undefined.
void PutLE(Bytes& out, std::size_t offset, std::uint32_t v, int width) {
  for (int i = 0; i < width; ++i) out[offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

void PutPlace(Bytes& out, std::size_t offset, const Place& place) {
  PutLE(out, offset, static_cast<std::uint32_t>(place.screenX + 32 * place.screenY), 2);
  out[offset + 2] = static_cast<std::uint8_t>(place.tileX + 20 * place.tileY);
}

}  // namespace

Bytes EncodeSavedGame(const SavedGame& save) {
  Bytes out(270, 0);
  for (std::size_t i = 0; i < save.players.size(); ++i) {
    const SavedPlayer& p = save.players[i];
    const std::size_t at = 15 * i;
    out[at] = p.level;
    // Both conditions share one byte, so a player who is poisoned and paralysed stores 3.
    out[at + 1] = static_cast<std::uint8_t>((p.poisoned ? 1 : 0) | (p.paralysed ? 2 : 0));
    PutLE(out, at + 2, p.hp, 2);
    PutLE(out, at + 4, p.mp, 2);
    PutLE(out, at + 6, p.exp, 4);
    for (std::size_t e = 0; e < p.equipment.size(); ++e) out[at + 10 + e] = p.equipment[e];
  }
  PutLE(out, 120, static_cast<std::uint32_t>(save.hero.screenX + 32 * save.hero.screenY), 2);
  out[122] = static_cast<std::uint8_t>(save.hero.tileX + 20 * save.hero.tileY);
  // The cast keeps the bits of a negative amount: -1 is stored as four FF bytes.
  PutLE(out, 123, static_cast<std::uint32_t>(save.gold), 4);
  out[127] = save.bgm;
  for (std::size_t i = 0; i < 4; ++i) out[128 + i] = save.members[i];
  for (std::size_t f = 0; f < save.flags.size(); ++f) {
    // The first flag of a byte is its top bit: flag 10 sets 0x20 in byte 133. The 200 flags take
    // 25 bytes and end just before the items at 157.
    if (save.flags[f]) out[132 + f / 8] |= static_cast<std::uint8_t>(0x80 >> (f % 8));
  }
  for (std::size_t i = 0; i < 50; ++i) {
    // Slot i of the items belongs with slot i of the counts, stored 50 bytes further on.
    out[157 + i] = save.items[i];
    out[207 + i] = save.counts[i];
  }
  PutPlace(out, 257, save.ship);
  PutPlace(out, 260, save.airship);
  PutPlace(out, 263, save.returnPoint);
  out[266] = save.travelMode;
  out[267] = save.paletteMode;
  out[268] = save.returnPaletteMode;
  out[269] = save.returnBgm;
  return out;
}

}  // namespace gamefolder
