/*
 * Connects the map's and the events' seams to TVnBattleTask, passing false for a battle from the
 * map and true from an event.
 */
#include "player/game/battle/battletask.h"
#include "player/game/script/eventtask.h"
#include "player/game/gameparts.h"
#include "player/game/world/maptask.h"

namespace vn {

void InstallBattleParts(TVnRPG&) {
  MapSeams.PushBattleTask = [](TVnTaskStack& stack, int group) { stack.Push<TVnBattleTask>(group, false); };
  EventSeams.PushBattle = [](TVnTaskStack& stack, int group) { stack.Push<TVnBattleTask>(group, true); };
}

}  // namespace vn
