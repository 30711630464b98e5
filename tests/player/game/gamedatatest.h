// Fixture of the game-record tests: every test starts from the start-up state
// of the records and of the random generator, with a game folder of its own.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "player/common/helpers.h"
#include "player/game/gamestate.h"
#include "support/tempfolder.h"
#include "tools/gamefolder/files.h"

namespace vn {

class GameDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameState();
    ResetRandom();
  }
  void TearDown() override { ResetGameState(); }

  void WriteGameFile(const std::string& name, const gamefolder::Bytes& bytes) {
    gamefolder::WriteFile(folder / name, bytes);
  }
  // The first `n` bytes of `bytes`.
  static gamefolder::Bytes Cut(gamefolder::Bytes bytes, std::size_t n) {
    bytes.resize(n);
    return bytes;
  }

  testsupport::TempFolder folder;
};

}  // namespace vn
