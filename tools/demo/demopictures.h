// The demo game's pictures: the three palettes, the title picture, the map
// chips and patterns, the people and the object sheets, and two enemies.
#pragma once

#include <string>

namespace demo {

// Enemy picture numbers (Enemy00.dat, Enemy01.dat).
inline constexpr int kSlimePicture = 0;
inline constexpr int kBatPicture = 1;

void WriteDemoPictures(const std::string& folder);

}  // namespace demo
