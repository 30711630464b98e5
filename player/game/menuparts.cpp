#include "player/game/gameparts.h"

namespace vn {

// The map task opens the command menu and the title menu the load choice
// themselves, and both loads go through the game object's LoadGame: there is
// nothing left to connect here.
void InstallMenuParts(TVnRPG&) {}

}  // namespace vn
