/*
 * Writes sixteen zero-length event files, then has the encoders turn empty lists into record
 * files, so Item.dat still gets 3328 bytes and Enemy.dat 6400; the folder must exist beforehand.
 */
#include "tools/gamefolder/emptyfiles.h"

#include <cstdio>

#include "tools/gamefolder/enemies.h"
#include "tools/gamefolder/files.h"
#include "tools/gamefolder/items.h"
#include "tools/gamefolder/magic.h"
#include "tools/gamefolder/players.h"

namespace gamefolder {

void WriteEmptyGameFiles(const std::string& folder) {
  for (int n = 0; n < 16; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "Ivent%02d.dat", n);
    WriteFile(Join(folder, name), {});
  }
  WriteFile(Join(folder, "Item.dat"), EncodeItems({}));
  WriteFile(Join(folder, "Magic.dat"), EncodeMagic({}));
  WriteFile(Join(folder, "Player.dat"), EncodePlayers({}, {}));
  WriteFile(Join(folder, "Enemy.dat"), EncodeEnemies({}));
}

}  // namespace gamefolder
