#include "player/game/gameparts.h"

namespace vn {

void InstallEventParts(TVnRPG&) {}

}  // namespace vn
