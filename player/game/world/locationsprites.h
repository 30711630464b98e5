// Characters and events drawn where a location stands on its screen, in its
// facing and the shared walking phase.
#pragma once

#include "player/formats/location.h"

namespace vn {

class TVnGraphicControl;

void DrawCharacterAt(TVnGraphicControl& graphics, const TVnLocation& location, int graphic, bool transparentPattern);
void DrawEventGraphicAt(TVnGraphicControl& graphics, const TVnLocation& location, int graphic, bool turned,
                        bool transparentPattern);

}  // namespace vn
