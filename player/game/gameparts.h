// Connects the game object to the parts of the game that reach it through
// its hooks (the map task, the load task, messages, the hint line …).
#pragma once

namespace vn {

class TVnRPG;

void InstallGameParts(TVnRPG& game);

// Random and scripted battles connect themselves; InstallGameParts calls it.
void InstallBattleParts(TVnRPG& game);

}  // namespace vn
