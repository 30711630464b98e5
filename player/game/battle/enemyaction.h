// An enemy's turn: the choice of what it does and at whom, made when its turn
// comes, and the carrying out, one step per Run.
#pragma once

#include <cstdint>

#include "player/game/task.h"

namespace vn {

class TVnCharacter;
class TVnEnemy;

// Action types besides the ability numbers 0..39.
constexpr int kActionRecover = 48;  // out of confusion

class TVnEnemyActionTask : public TVnTask {
 public:
  // Pushes the task and chooses the action: recovery or a random action for
  // a confused enemy, a random action for the abilities 44 and 45, else
  // ChooseEnemyAction.
  TVnEnemyActionTask(TVnTaskStack& stack, TVnEnemy& enemy);

  bool Run(int& ticks, bool& yield) override;

  TVnEnemy& Actor;
  TVnCharacter* Target = nullptr;
  int Step = 0;
  int ActionType = 0;  // an ability 0..39, or kActionRecover
  bool Countering = false;

 private:
  bool RunCharge();
  void SelfDestruct();
};

// What an enemy does in its turn and at whom (null: nobody).
struct EnemyChoice {
  int Action = 0;  // an ability 0..39, or kActionRecover
  TVnCharacter* Target = nullptr;
};

// The ordinary choice: a weighted draw among the usable actions, then the
// target of the one drawn; wait when nothing is usable.
EnemyChoice ChooseEnemyAction(TVnEnemy& actor);

// The member an enemy strikes at: slot 0, 1 or 2 with weights 6 : 3 : 1, or
// else the first member with HP; null when every member has fainted.
TVnCharacter* PickPlayerTarget();

}  // namespace vn
