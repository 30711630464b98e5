// What happens to the fighters between two rounds, one task each, run on the
// main stack above the battle: a hidden enemy is found, a sleeper may wake,
// a fallen enemy that can revive may get up again.
#pragma once

#include "player/game/task.h"

namespace vn {

class TVnCharacter;
class TVnEnemy;

class TVnFindEnemyTask : public TVnTask {
 public:
  TVnFindEnemyTask(TVnTaskStack& stack, TVnEnemy& enemy) : TVnTask(stack), Enemy(&enemy) {}
  bool Run(int& ticks, bool& yield) override;

  TVnEnemy* Enemy;
};

// Wakes with chance 1/2.
class TVnWakeUpTask : public TVnTask {
 public:
  TVnWakeUpTask(TVnTaskStack& stack, TVnCharacter& sleeper) : TVnTask(stack), Sleeper(&sleeper) {}
  bool Run(int& ticks, bool& yield) override;

  TVnCharacter* Sleeper;
};

// Revives with chance 1/8, with an eighth of its maximum HP.
class TVnReviveTask : public TVnTask {
 public:
  TVnReviveTask(TVnTaskStack& stack, TVnEnemy& enemy) : TVnTask(stack), Enemy(&enemy) {}
  bool Run(int& ticks, bool& yield) override;

  TVnEnemy* Enemy;
};

}  // namespace vn
