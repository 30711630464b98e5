/*
 * Assigns fresh default values over the global records, then lets the event flags, world and
 * switches run their own resets.
 */
#include "player/game/gamedata.h"

#include "player/display/characterscreen.h"
#include "player/game/gameswitches.h"
#include "player/game/records/enemy.h"
#include "player/game/records/eventflags.h"
#include "player/game/records/item.h"
#include "player/game/records/magic.h"
#include "player/game/records/party.h"
#include "player/game/records/player.h"
#include "player/game/world/event.h"

namespace vn {

void ResetGameData() {
  ItemTable.fill(TVnItem{});
  // The fill above leaves a default record in every slot, so the kNoItem entry has to be written
  // after it.
  ItemTable[kNoItem] = EmptyItem();
  MagicTable.fill(TVnMagic{});
  Belongings.ClearBelongings();
  Players.fill(TVnPlayer{});
  Party = TVnParty{};
  Gold = 0;
  ClearEventFlags();
  EnemyTable.fill(0);
  EncounterMap.fill(kNoEncounter);
  EnemyGroup = nullptr;
  BattleStatsOn = false;
  SetCharacterScreen(nullptr);
  ResetWorld();
  ResetGameSwitches();
}

}  // namespace vn
