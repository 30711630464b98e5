/*
 * Turns a location into drawing calls: PixelX and PixelY give the place, so a moving thing appears
 * between two tiles, and the shared AnimationPhase makes everything drawn here change its walking
 * frame together.
 */
#include "player/game/world/locationsprites.h"

#include "player/display/graphiccontrol.h"
#include "player/game/world/position.h"

namespace vn {

void DrawCharacterAt(TVnGraphicControl& graphics, const TVnLocation& location, int graphic, bool transparentPattern) {
  graphics.DrawCharacter(PixelX(location), PixelY(location), graphic, location.Facing, AnimationPhase,
                         transparentPattern);
}

void DrawEventGraphicAt(TVnGraphicControl& graphics, const TVnLocation& location, int graphic, bool turned,
                        bool transparentPattern) {
  graphics.DrawEventGraphic(PixelX(location), PixelY(location), graphic, location.Facing, AnimationPhase, turned,
                            transparentPattern);
}

}  // namespace vn
