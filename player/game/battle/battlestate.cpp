/*
 * Defines the one shared battle record and binds plain global names to its fields, so a write
 * through either name is seen through both.
 */
#include "player/game/battle/battlestate.h"

#include "player/game/battle/attackresolution.h"
#include "player/game/battle/battleorder.h"
#include "player/game/battle/battletask.h"
#include "player/game/records/enemy.h"

namespace vn {

TVnBattleState BattleState;

TVnEnemyGroup*& EnemyGroup = BattleState.EnemyGroup;
TVnBattleOrderList*& CurrentOrder = BattleState.CurrentOrder;
bool& CriticalHit = BattleState.CriticalHit;
bool& AutoBattleChosen = BattleState.AutoBattleChosen;
bool& Escaped = BattleState.Escaped;

}  // namespace vn
