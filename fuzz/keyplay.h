// Keys for the targets that play the game: each input byte holds one key (or
// none) for 1 to 31 frames, then lets it go for a frame, as menus take a key
// only once it is released. What a player can reach with the keyboard is open:
// menus, shops, inns, battles, saving and loading (quickly too), the reset key
// and the music key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "fuzz/gameharness.h"
#include "player/game/gamefoldercheck.h"

namespace fuzzing {

// Up and down twice, as most of the game is walking; F5 and F7 save and load
// quickly wherever the game takes them, a load even in the middle of an event.
inline constexpr std::uint8_t kPlayKeys[16] = {
    0,           vn::dik::kReturn, vn::dik::kEscape, vn::dik::kUp,        vn::dik::kDown,        vn::dik::kLeft,
    vn::dik::kRight, vn::dik::kUp, vn::dik::kDown,   vn::dik::kF1 + 4 /* F5 */, vn::dik::kF1 + 6 /* F7 */,
    vn::dik::kLeftShift, vn::dik::kTab, vn::dik::kLeftControl, vn::dik::kF1 + 1 /* F2 */, vn::dik::kF1 + 8 /* F9 */};

// About 25 s of play: bounds one input's run well inside the time limit.
inline constexpr int kMostPlayFrames = 1500;

// The harness for the next input, its game opened anew: made again where the
// last input ended the game (an ended application stays ended), and with no
// save of an earlier input. `beforeOpening` may change the game folder first;
// null where the game refuses the folder so changed, as the program would
// (it tells the player and keeps the game it had).
inline GameHarness* ReadyPlayHarness(const std::function<void(const std::string& folder)>& beforeOpening = {}) {
  static std::unique_ptr<GameHarness> harness;
  if (!harness || harness->Ended()) {
    harness.reset();
    harness = std::make_unique<GameHarness>();
  }
  for (const auto& entry : std::filesystem::directory_iterator(harness->Folder())) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("SaveData.", 0) == 0 || name == "tmp.dat") std::filesystem::remove(entry.path());
  }
  if (beforeOpening) beforeOpening(harness->Folder());
  try {
    harness->Restart();
  } catch (const vn::GameFolderError&) {
    return nullptr;
  }
  return harness.get();
}

// Plays the keys of `data` until they or the frames run out, or the game ends.
inline void PlayKeys(GameHarness& harness, const std::uint8_t* data, std::size_t size) {
  int frames = 0;
  for (std::size_t i = 0; i < size && frames < kMostPlayFrames; ++i) {
    const int held = 1 + (data[i] >> 4) * 2;
    for (int f = 0; f < held; ++f, ++frames) {
      if (!harness.Step(kPlayKeys[data[i] & 15])) return;
    }
    if (!harness.Step(0)) return;
    ++frames;
  }
}

}  // namespace fuzzing
