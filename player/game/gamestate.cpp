/*
 * Resets state by assigning default-built values over the global owners; the full reset builds on
 * the narrower one.
 */
#include "player/game/gamestate.h"

#include "player/display/characterscreen.h"
#include "player/game/battle/battlestate.h"
#include "player/game/gameswitches.h"
#include "player/game/records/records.h"
#include "player/game/sessionstate.h"
#include "player/game/world/worldstate.h"

namespace vn {

void ResetOpenedGameState() {
  World = TVnWorldState{};
  Records = TVnRecords{};
  BattleState = TVnBattleState{};
}

void ResetGameState() {
  // Shared with opening a folder; the lines below add what survives an opening.
  ResetOpenedGameState();
  Session = TVnSessionState{};
  ResetGameSwitches();
  SetCharacterScreen(nullptr);
}

}  // namespace vn
