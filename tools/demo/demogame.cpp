/*
 * Makes the game folder first, then has the pictures, world, records and sound written into that
 * same folder in turn.
 */
#include "tools/demo/demogame.h"

#include "tools/demo/demopictures.h"
#include "tools/demo/demorecords.h"
#include "tools/demo/demosound.h"
#include "tools/demo/demoworld.h"
#include "tools/gamefolder/files.h"

namespace demo {

void WriteDemoGame(const std::string& folder) {
  gamefolder::MakeFolder(folder);
  WriteDemoPictures(folder);
  WriteDemoWorld(folder);
  WriteDemoRecords(folder);
  WriteDemoSound(folder);
}

}  // namespace demo
