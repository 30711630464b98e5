/*
 * Plays out a round's turns: the constructor fixes the order once, and each Run takes one fighter
 * from it and pushes the action task for that fighter's type. The end conditions are tested again
 * before each turn, so an action that decides the fight also drops the turns still waiting.
 */
#include "player/game/battle/battleactiontask.h"

#include "player/game/battle/battlestate.h"
#include "player/game/battle/enemyaction.h"
#include "player/game/battle/playeraction.h"
#include "player/game/gamewindows.h"
#include "player/game/records/enemy.h"
#include "player/game/records/party.h"
#include "player/game/records/player.h"
#include "player/game/world/event.h"

namespace vn {

TVnBattleActionTask::TVnBattleActionTask(TVnTaskStack& stack) : TVnTask(stack) {
  CurrentOrder = &Order;
  Order.BuildOrder();
  Order.RollAndSortOrder();
}

TVnBattleActionTask::~TVnBattleActionTask() {
  // Cleared only while it still points at this order, so a pointer set to another order since is
  // left alone.
  if (CurrentOrder == &Order) CurrentOrder = nullptr;
}

bool TVnBattleActionTask::Run(int&, bool&) {
  // Every turn starts on an empty message window.
  if (WindowsExist()) Windows().MessageWindow.Lines.clear();
  const bool enemiesDown = !EnemyGroup || EnemyGroup->AllDefeated();
  if (Order.Empty() || enemiesDown || Party.IsPartyWiped() || Escaped) return false;
  TVnCharacter* actor = Order.PopFastest();
  // Fainted or put to sleep earlier in the round: the turn is lost.
  if (actor->HP == 0 || actor->Paralysed || actor->Asleep) return true;
  if (auto* player = dynamic_cast<TVnPlayer*>(actor)) {
    Stack().Push<TVnPlayerActionTask>(*player);
  } else if (auto* enemy = dynamic_cast<TVnEnemy*>(actor)) {
    Stack().Push<TVnEnemyActionTask>(*enemy);
  }
  return true;
}

}  // namespace vn
