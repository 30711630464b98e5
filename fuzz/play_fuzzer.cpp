// The whole game played with keys from the title of the demo game: each input
// byte holds one key (or none) for 1 to 31 frames, then lets it go for a
// frame, as menus take a key only once it is released. What a player can reach
// with the keyboard is open to it: menus, shops, inns, battles, saving and
// loading (quickly too), the reset key and the music key.
#include <cstdint>
#include <filesystem>
#include <memory>

#include "fuzz/gameharness.h"

namespace {

// Up and down twice, as most of the game is walking; F5 and F7 save and load
// quickly wherever the game takes them, a load even in the middle of an event.
constexpr std::uint8_t kKeys[16] = {
    0,           vn::dik::kReturn, vn::dik::kEscape, vn::dik::kUp,        vn::dik::kDown,        vn::dik::kLeft,
    vn::dik::kRight, vn::dik::kUp, vn::dik::kDown,   vn::dik::kF1 + 4 /* F5 */, vn::dik::kF1 + 6 /* F7 */,
    vn::dik::kLeftShift, vn::dik::kTab, vn::dik::kLeftControl, vn::dik::kF1 + 1 /* F2 */, vn::dik::kF1 + 8 /* F9 */};

// About 25 s of play: bounds one input's run well inside the time limit.
constexpr int kMostFrames = 1500;

std::unique_ptr<fuzzing::GameHarness>& Harness() {
  static std::unique_ptr<fuzzing::GameHarness> harness;
  return harness;
}

// A fresh harness where the last input ended the game: an ended application
// stays ended.
fuzzing::GameHarness& ReadyHarness() {
  auto& harness = Harness();
  if (!harness || harness->Ended()) {
    harness.reset();
    harness = std::make_unique<fuzzing::GameHarness>();
  }
  // Saves from an earlier input must not reach this one.
  for (const auto& entry : std::filesystem::directory_iterator(harness->Folder())) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("SaveData.", 0) == 0 || name == "tmp.dat") std::filesystem::remove(entry.path());
  }
  harness->Restart();
  return *harness;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ReadyHarness();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::GameHarness& harness = ReadyHarness();
  int frames = 0;
  for (std::size_t i = 0; i < size && frames < kMostFrames; ++i) {
    const int held = 1 + (data[i] >> 4) * 2;
    for (int f = 0; f < held; ++f, ++frames) {
      if (!harness.Step(kKeys[data[i] & 15])) return 0;
    }
    if (!harness.Step(0)) return 0;
    ++frames;
  }
  return 0;
}
