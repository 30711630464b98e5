#include "player/game/gamedata.h"

#include "player/game/characterscreen.h"
#include "player/game/enemy.h"
#include "player/game/event.h"
#include "player/game/eventflags.h"
#include "player/game/gameswitches.h"
#include "player/game/item.h"
#include "player/game/magic.h"
#include "player/game/party.h"
#include "player/game/player.h"

namespace vn {

void ResetGameData() {
  ItemTable.fill(TVnItem{});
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
