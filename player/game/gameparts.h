// Connects the game object to the parts of the game that reach it through
// its hooks (the map task, the load task, messages, the hint line …).
#pragma once

namespace vn {

class TVnRPG;

void InstallGameParts(TVnRPG& game);

// Each group of parts connects itself; InstallGameParts calls all three.
void InstallEventParts(TVnRPG& game);   // scripts' sub-tasks, inns and shops
void InstallMenuParts(TVnRPG& game);    // the command menu and the load menu
void InstallBattleParts(TVnRPG& game);  // random and scripted battles

}  // namespace vn
