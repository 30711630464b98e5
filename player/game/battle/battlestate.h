// What a battle leaves for the rules to read while it runs: the enemies, the
// order of the round, the last attack's critical hit and whether the player
// chose auto battle this round, and the escape that ends the event which
// started the battle. Opening a game starts it afresh.
#pragma once

namespace vn {

class TVnEnemyGroup;
class TVnBattleOrderList;

struct TVnBattleState {
  TVnEnemyGroup* EnemyGroup = nullptr;       // owned by the running battle
  TVnBattleOrderList* CurrentOrder = nullptr;  // owned by the running action task
  bool CriticalHit = false;
  bool AutoBattleChosen = false;
  bool Escaped = false;
};

extern TVnBattleState BattleState;

// Set by a battle the party escaped from; the event that started it ends.
extern bool& Escaped;

}  // namespace vn
