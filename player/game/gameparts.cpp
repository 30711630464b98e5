#include "player/game/gameparts.h"

#include "player/game/rpg.h"

namespace vn {

void InstallGameParts(TVnRPG& game) {
  // Each part sets its own hooks here.
  (void)game;
}

}  // namespace vn
