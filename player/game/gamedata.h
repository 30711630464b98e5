// The game's records as they stand when the program starts.
#pragma once

namespace vn {

// Puts every global record back to its start-up state: item and magic tables,
// inventory, players, party, gold, event flags, enemy tables, the battle
// statistics switch, the running enemy group and the character screen. Called
// once when the program starts; tests call it to begin from a clean state.
void ResetGameData();

}  // namespace vn
