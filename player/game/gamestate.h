// The game's mutable state, gathered under its owners: the world
// (worldstate.h), the records with the event flags (records.h), the battle
// (battlestate.h) and what runs on across games (sessionstate.h), with the
// switches of the rules (gameswitches.h). A new owner is reset here.
#pragma once

namespace vn {

// Every owner back to its start-up state, the switches to their defaults and no
// character screen: where the program starts, and where each test begins.
void ResetGameState();

// What opening a game folder starts afresh: the world, the records and the
// battle. The session's state runs on; the switches are applied from
// the settings by the opening itself.
void ResetOpenedGameState();

}  // namespace vn
