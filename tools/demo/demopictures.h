// The demo game's pictures: the three palettes, the title picture, the map
// chips and patterns, the people and the object sheets, and the enemies.
#pragma once

#include <string>

namespace demo {

// Enemy picture numbers (Enemy00.dat .. Enemy04.dat).
inline constexpr int kSlimePicture = 0;
inline constexpr int kBatPicture = 1;
inline constexpr int kGoblinPicture = 2;
inline constexpr int kKnightPicture = 3;
inline constexpr int kDemonKingPicture = 4;

void WriteDemoPictures(const std::string& folder);

}  // namespace demo
