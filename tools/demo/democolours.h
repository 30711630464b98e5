// The demo game's colours. The map palette serves the title menu, the map, the
// menus and (with one change) the battle; sprites leave colour 0 transparent
// and outline themselves in the near-black colour 14. Windows draw text in
// colour 15 on colour 0, and the title menu's background is colour 14.
#pragma once

#include <cstdint>

#include "tools/gamefolder/palettes.h"

namespace demo {

enum MapColour : std::uint8_t {
  kClear = 0,  // black; transparent in sprites
  kDarkGreen,
  kGreen,
  kLightGreen,
  kBlue,
  kLightBlue,
  kDarkBrown,
  kBrown,
  kTan,  // purple in battle
  kRed,
  kSkin,
  kGrey,
  kLightGrey,
  kYellow,
  kInk,  // near black
  kWhite,
};

gamefolder::Palette16 MapPalette();
gamefolder::Palette16 BattlePalette();

}  // namespace demo
