/*
 * Builds the player file in one zeroed buffer, with the character records first and the start data
 * behind them. Each field goes to a fixed offset, so the layout does not depend on the number of
 * players given.
 */
#include "tools/gamefolder/players.h"

#include <stdexcept>

#include "tools/gamefolder/records.h"

namespace gamefolder {

namespace {

// Packs a position into three bytes: a 16-bit screen number, then a tile number. Screen (3, 2),
// tile (5, 1) gives 67 and 25. Coordinates must already be in the ranges of Place; the highest
// tile number is then 239, which fits the byte.
void PutPlace(Bytes& out, std::size_t offset, const Place& place) {
  PutU16(out, offset, static_cast<std::uint16_t>(place.screenX + 32 * place.screenY));
  out[offset + 2] = static_cast<std::uint8_t>(place.tileX + 20 * place.tileY);
}

}  // namespace

Bytes EncodePlayers(const std::vector<PlayerRecord>& players, const StartData& start) {
  // kStart is kCount × kSize, so the three change together.
  constexpr std::size_t kCount = 8, kSize = 56, kStart = 448;
  if (players.size() > kCount) throw std::invalid_argument("more than 8 players");
  // A player left out has learn levels of 0 here, not the 255 that a default PlayerRecord writes.
  Bytes out(kStart + 22, 0);
  for (std::size_t i = 0; i < players.size(); ++i) {
    const PlayerRecord& p = players[i];
    const std::size_t at = i * kSize;
    PutName(out, at, p.name);
    out[at + 17] = p.startLevel;
    out[at + 18] = p.strength;
    out[at + 19] = p.agility;
    out[at + 20] = p.vitality;
    out[at + 21] = p.intelligence;
    out[at + 22] = p.luck;
    out[at + 23] = p.graphic;
    // The 32 levels fill bytes 24..55, the end of the record.
    for (std::size_t m = 0; m < p.learnLevels.size(); ++m) out[at + 24 + m] = p.learnLevels[m];
  }
  PutPlace(out, kStart, start.hero);
  PutU16(out, kStart + 3, start.gold);
  out[kStart + 5] = start.newGameBgm;
  for (std::size_t i = 0; i < start.members.size(); ++i) out[kStart + 6 + i] = start.members[i];
  PutPlace(out, kStart + 10, start.ship);
  out[kStart + 13] = start.shipGraphic;
  PutPlace(out, kStart + 14, start.airship);
  out[kStart + 17] = start.airshipGraphic;
  out[kStart + 18] = start.battleBgm;
  out[kStart + 19] = start.worldSize;
  out[kStart + 20] = start.shipBgm;
  out[kStart + 21] = start.airshipBgm;
  return out;
}

}  // namespace gamefolder
