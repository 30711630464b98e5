// The bundled demo game's world loads as the game reads it.
#include <gtest/gtest.h>

#include "player/game/event.h"
#include "player/game/eventfile.h"
#include "player/game/worldmap.h"
#include "support/tempfolder.h"
#include "tools/demo/demogame.h"

namespace vn {
namespace {

// Writes the demo game to a temporary folder and reads it back through the game's own loaders, so
// writer and reader must agree on the file formats.
TEST(DemoWorldTest, MapAndEventFilesLoad) {
  testsupport::TempFolder folder;
  demo::WriteDemoGame(folder.Path());

  auto world = std::make_unique<TVnWorldMap>();
  LoadMapFiles(folder.Path(), *world);
  EXPECT_EQ(GetTileAttribute(*world, 0, 10, 5), kLand);
  EXPECT_EQ(GetTileAttribute(*world, 7, 10, 5), kWater);

  auto buffers = std::make_unique<TVnEventBuffers>();
  LoadEventFiles(folder.Path(), *buffers);
  EXPECT_EQ(GetScreenList((*buffers)[0], 0).Count(), 6) << "the village";
  EXPECT_EQ(GetScreenList((*buffers)[0], 1).Count(), 3) << "the field east of it";
  // Screens are numbered row by row, kMapScreens to a row: this is row 3, column 6.
  EXPECT_EQ(GetScreenList((*buffers)[0], 3 * kMapScreens + 6).Count(), 1) << "the island";
  // Clears shared world state for later tests; the EXPECTs above do not return early, so it is
  // reached even when one fails.
  ResetWorld();
}

}  // namespace
}  // namespace vn
