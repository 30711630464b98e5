/*
 * Holds the switches and resets them by assigning a default-built set.
 */
#include "player/game/gameswitches.h"

namespace vn {

TVnGameSwitches GameSwitches;

void ResetGameSwitches() { GameSwitches = TVnGameSwitches{}; }

}  // namespace vn
