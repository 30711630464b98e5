#include "player/game/gameparts.h"

namespace vn {

void InstallMenuParts(TVnRPG&) {}

}  // namespace vn
