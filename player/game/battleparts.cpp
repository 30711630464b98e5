#include "player/game/gameparts.h"

namespace vn {

void InstallBattleParts(TVnRPG&) {}

}  // namespace vn
