// The main of every test program: tests run headless on SDL's dummy drivers,
// whatever the shell that started them has set, so that a run from a desktop
// opens no windows and no sound devices. A test that needs a real display sets
// the drivers itself.
#include <gtest/gtest.h>
#include <stdlib.h>

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
