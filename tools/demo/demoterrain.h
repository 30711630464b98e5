// The demo game's map chips (MapChip.dat) and map patterns (MapPatn.dat).
#pragma once

#include <string>

#include "tools/demo/canvas.h"

namespace demo {

// The map patterns the demo draws, each numbered so that the game's built-in
// terrain class fits it.
inline constexpr int kGrassPattern = 0;      // land
inline constexpr int kWoodsPattern = 1;      // only the airship passes
inline constexpr int kMeadowPattern = 2;     // land
inline constexpr int kSeaPattern = 3;        // water
inline constexpr int kHousePattern = 18;     // only the airship passes
inline constexpr int kMountainPattern = 20;  // only the airship passes
inline constexpr int kRoadPattern = 25;      // land
inline constexpr int kRockPattern = 27;      // the cave's walls; only the airship passes
inline constexpr int kCaveFloorPattern = 29;   // land
inline constexpr int kCaveMouthPattern = 30;   // land
inline constexpr int kStairsPattern = 31;      // land: the way out of the cave
inline constexpr int kCastleFloorPattern = 35; // land
inline constexpr int kChestPattern = 70;     // event picture 70
inline constexpr int kDoorPattern = 76;      // event picture 71
inline constexpr int kCaveChestPattern = 71;  // event picture 98: a chest on the cave's floor

// A chest and a door in a stone frame on a clear 32×32 picture, outlined.
Canvas ChestSprite();
Canvas DoorSprite();

void WriteDemoTerrain(const std::string& folder);

}  // namespace demo
