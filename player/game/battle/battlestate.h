// What a battle leaves for the rules to read while it runs: the enemies, the
// order of the round, the last attack's critical hit and whether the player
// chose auto battle this round. Opening a game starts it afresh.
#pragma once

namespace vn {

class TVnEnemyGroup;
class TVnBattleOrderList;

struct TVnBattleState {
  TVnEnemyGroup* EnemyGroup = nullptr;       // owned by the running battle
  TVnBattleOrderList* CurrentOrder = nullptr;  // owned by the running action task
  bool CriticalHit = false;
  bool AutoBattleChosen = false;
};

extern TVnBattleState BattleState;

}  // namespace vn
