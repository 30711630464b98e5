// Player.dat: eight character records of 56 bytes, then 22 bytes of start data.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/gamefolder/files.h"

namespace gamefolder {

struct PlayerRecord {
  std::string name;  // Shift-JIS bytes, at most 17
  std::uint8_t startLevel = 1;
  std::uint8_t strength = 0;
  std::uint8_t agility = 0;
  std::uint8_t vitality = 0;
  std::uint8_t intelligence = 0;
  std::uint8_t luck = 0;
  std::uint8_t graphic = 0;
  std::array<std::uint8_t, 32> learnLevels = MakeNeverLearnt();  // magic i from this level on

  static std::array<std::uint8_t, 32> MakeNeverLearnt() {
    std::array<std::uint8_t, 32> levels;
    levels.fill(255);
    return levels;
  }
};

// A world position: screen (0..31, 0..31) and tile (0..19, 0..11).
struct Place {
  int screenX = 0, screenY = 0, tileX = 0, tileY = 0;
};

struct StartData {
  Place hero;
  std::uint16_t gold = 0;
  std::uint8_t newGameBgm = 0;
  std::array<std::uint8_t, 4> members = {255, 255, 255, 255};
  Place ship;
  std::uint8_t shipGraphic = 0;
  Place airship;
  std::uint8_t airshipGraphic = 0;
  std::uint8_t battleBgm = 0;
  std::uint8_t worldSize = 0;  // columns 8 (b & 3) + 7, rows 8 (b >> 2) + 7
  std::uint8_t shipBgm = 0;
  std::uint8_t airshipBgm = 0;
};

// The whole 470-byte file; players not given are all-zero records. More than
// eight players is refused.
Bytes EncodePlayers(const std::vector<PlayerRecord>& players, const StartData& start);

}  // namespace gamefolder
