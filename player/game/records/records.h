// The game's records: the item, magic and enemy tables and the encounter map
// read from the game folder, the player characters, the party with its
// belongings and gold, the event flags, and whether the battle copies of the characters'
// values are in force. Opening a game starts them afresh.
#pragma once

#include <array>
#include <cstdint>

#include "player/formats/gamefiles.h"
#include "player/game/records/enemy.h"
#include "player/game/records/eventflags.h"
#include "player/game/records/item.h"
#include "player/game/records/magic.h"
#include "player/game/records/party.h"
#include "player/game/records/player.h"

namespace vn {

struct TVnRecords {
  std::array<TVnItem, kItemCount + 1> ItemTable = EmptyItemTable();
  std::array<TVnMagic, kMagicCount> MagicTable{};
  TVnBelonging Belongings;
  std::array<TVnPlayer, kPlayerCount> Players{};
  TVnParty Party;
  int Gold = 0;
  std::array<std::uint8_t, kEnemyFileSize> EnemyTable{};
  std::array<std::uint8_t, kEncounterMapSize> EncounterMap = NoEncounterMap();
  std::array<std::uint8_t, kEventFlagCount> EventFlags{};
  bool BattleStatsOn = false;

  // No item read yet; the last entry is the empty slot's item.
  static std::array<TVnItem, kItemCount + 1> EmptyItemTable();
  // No screen holds encounters.
  static std::array<std::uint8_t, kEncounterMapSize> NoEncounterMap();
};

extern TVnRecords Records;

}  // namespace vn
