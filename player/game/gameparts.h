// Connects the game object to the parts of the game that reach it through
// its hooks (the map task, the load task, messages, the hint line …).
#pragma once

namespace vn {

class TVnRPG;

void InstallGameParts(TVnRPG& game);

}  // namespace vn
