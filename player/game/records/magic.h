// The magic table read from Magic.dat and the built-in target classes.
#pragma once

#include <array>
#include <string>

#include "player/formats/gamefiles.h"
#include "player/game/displaymode.h"

namespace vn {

struct TVnMagic {
  std::string Name;  // Shift-JIS
  int Cost = 0;      // MP per cast
  int Power = 0;     // amount healed or damage dealt
};

extern std::array<TVnMagic, kMagicCount>& MagicTable;

// Reads Magic.dat of the game folder. Throws TQFile::CantOpen, or
// TQFile::CantRead for a file shorter than 32 records.
void LoadMagicFile(const std::string& folder);

// Target class of `magic` (0 none, 1 one ally, 2 all allies, 3 one enemy,
// 4 all enemies): the battle table in the battle's display mode, the field
// table in every other mode. A number outside 0..31 names no magic: class 0.
int MagicTargetClass(int magic, TVnDisplayMode displayMode);

}  // namespace vn
