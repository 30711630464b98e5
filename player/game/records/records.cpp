/*
 * Holds the one Records object and binds the short global names to its members by reference, so
 * that a write through Gold or Party changes Records itself.
 */
#include "player/game/records/records.h"

#include "player/game/records/character.h"

namespace vn {

TVnRecords Records;

std::array<TVnItem, kItemCount + 1>& ItemTable = Records.ItemTable;
std::array<TVnMagic, kMagicCount>& MagicTable = Records.MagicTable;
TVnBelonging& Belongings = Records.Belongings;
std::array<TVnPlayer, kPlayerCount>& Players = Records.Players;
TVnParty& Party = Records.Party;
int& Gold = Records.Gold;
std::array<std::uint8_t, kEnemyFileSize>& EnemyTable = Records.EnemyTable;
std::array<std::uint8_t, kEncounterMapSize>& EncounterMap = Records.EncounterMap;
std::array<std::uint8_t, kEventFlagCount>& EventFlags = Records.EventFlags;
bool& BattleStatsOn = Records.BattleStatsOn;

std::array<TVnItem, kItemCount + 1> TVnRecords::EmptyItemTable() {
  std::array<TVnItem, kItemCount + 1> table{};
  // The table has one entry more than there are items, so kNoItem can be looked up like any item
  // number.
  table[kNoItem] = EmptyItem();
  return table;
}

std::array<std::uint8_t, kEncounterMapSize> TVnRecords::NoEncounterMap() {
  std::array<std::uint8_t, kEncounterMapSize> map;
  map.fill(kNoEncounter);
  return map;
}

}  // namespace vn
