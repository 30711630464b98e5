/*
 * Changes a fighter between rounds: each task does its work in a single Run, pushes a text if
 * something happened, and ends.
 */
#include "player/game/battle/battleroundtasks.h"

#include <algorithm>

#include "player/game/battle/battletask.h"
#include "player/game/records/battlerandom.h"
#include "player/game/records/enemy.h"
#include "player/platform/sjis.h"

namespace vn {

bool TVnFindEnemyTask::Run(int&, bool&) {
  Enemy->Hidden = false;
  PushWaitingMessage(Stack(), Enemy->Name + Sjis("を見つけた！"));
  return false;
}

bool TVnWakeUpTask::Run(int&, bool&) {
  if (BattleRandom(2) == 0) {
    Sleeper->Asleep = false;
    PushWaitingMessage(Stack(), Sleeper->Name + Sjis("は目を覚ました！"));
  }
  return false;
}

bool TVnReviveTask::Run(int&, bool&) {
  if (BattleRandom(8) == 0) {
    // The division rounds down, so a maximum of 100 gives 12, while 5 would give 0 and is raised
    // to 1.
    Enemy->SetHP(std::max(Enemy->GetMaxHP() / 8, 1));
    // Only an enemy that really stands again is announced.
    if (Enemy->HP != 0) PushWaitingMessage(Stack(), Enemy->Name + Sjis("は生き返った！"));
  }
  return false;
}

}  // namespace vn
