#include "player/game/battleactiontask.h"

namespace vn {

TVnBattleActionTask::TVnBattleActionTask(TVnTaskStack& stack) : TVnTask(stack) {}

// Until the turns are built, a round ends as soon as its menus are done.
bool TVnBattleActionTask::Run(int&, bool&) { return false; }

}  // namespace vn
