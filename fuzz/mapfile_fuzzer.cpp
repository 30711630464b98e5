// Map files: the first byte of an input chooses which of Map00.dat ..
// Map15.dat it is (the others are missing), the rest is its contents; then
// every tile of the world and its terrain class are looked up.
#include <cstdint>
#include <memory>

#include "fuzz/fuzzinput.h"
#include "player/common/helpers.h"
#include "player/game/world/worldmap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static auto* world = new vn::TVnWorldMap();
  if (size == 0) return 0;
  const std::string name = "Map" + vn::IntToStr2(data[0] % 16) + ".dat";
  fuzzing::WriteInput(name, data + 1, size - 1);
  vn::LoadMapFiles(fuzzing::ScratchFolder(), *world);
  unsigned sum = 0;
  for (int screen = 0; screen < 1024; ++screen) {
    for (int y = 0; y < 12; ++y) {
      for (int x = 0; x < 20; ++x) sum += vn::GetTile(*world, screen, x, y) + vn::GetTileAttribute(*world, screen, x, y);
    }
  }
  fuzzing::RemoveInput(name);
  return sum == 0xFFFFFFFF;  // keeps the look-ups from being optimised away
}
