// The record and event files every game folder holds, all empty: enough for
// what counts a game's characters or checks a folder before opening it.
#pragma once

#include <string>

#include "player/helpers.h"
#include "tools/gamefolder/enemies.h"
#include "tools/gamefolder/files.h"
#include "tools/gamefolder/items.h"
#include "tools/gamefolder/magic.h"
#include "tools/gamefolder/players.h"

namespace testsupport {

inline void WriteEmptyGameFiles(const std::string& folder) {
  for (int n = 0; n < 16; ++n) gamefolder::WriteFile(gamefolder::Join(folder, "Ivent" + vn::IntToStr2(n) + ".dat"), {});
  gamefolder::WriteFile(gamefolder::Join(folder, "Item.dat"), gamefolder::EncodeItems({}));
  gamefolder::WriteFile(gamefolder::Join(folder, "Magic.dat"), gamefolder::EncodeMagic({}));
  gamefolder::WriteFile(gamefolder::Join(folder, "Player.dat"), gamefolder::EncodePlayers({}, {}));
  gamefolder::WriteFile(gamefolder::Join(folder, "Enemy.dat"), gamefolder::EncodeEnemies({}));
}

}  // namespace testsupport
