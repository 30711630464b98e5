// The whole game played with keys from the title of the demo game
// (fuzz/keyplay.h).
#include "fuzz/keyplay.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::ReadyPlayHarness();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The demo game as written always opens.
  fuzzing::PlayKeys(*fuzzing::ReadyPlayHarness(), data, size);
  return 0;
}
