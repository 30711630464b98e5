// Saved games (SaveData.1 to SaveData.8, tmp.dat): one 270-byte record.
#pragma once

#include <array>
#include <cstdint>

#include "tools/gamefolder/files.h"
#include "tools/gamefolder/players.h"

namespace gamefolder {

// Takes 15 bytes in the file: level, one byte for both conditions, hp, mp, exp and the equipment.
// The number fields are as wide here as in the file, so none is cut off.
struct SavedPlayer {
  std::uint8_t level = 1;
  bool poisoned = false;
  bool paralysed = false;
  std::uint16_t hp = 0;
  std::uint16_t mp = 0;
  std::uint32_t exp = 0;
  // weapon, armour, shield, helmet, ring; 128 = none
  std::array<std::uint8_t, 5> equipment = {128, 128, 128, 128, 128};
};

// The array sizes are part of the file format: EncodeSavedGame gives each array a fixed offset,
// and a longer one would run into the field behind it.
struct SavedGame {
  std::array<SavedPlayer, 8> players{};
  Place hero;
  std::int32_t gold = 0;
  std::uint8_t bgm = 0;
  std::array<std::uint8_t, 4> members = {255, 255, 255, 255};
  std::array<bool, 200> flags{};
  std::array<std::uint8_t, 50> items = MakeNoItems();
  std::array<std::uint8_t, 50> counts{};
  Place ship;
  Place airship;
  Place returnPoint;
  std::uint8_t travelMode = 0;
  std::uint8_t paletteMode = 6;
  std::uint8_t returnPaletteMode = 6;
  std::uint8_t returnBgm = 1;

  // Needed because an initializer list sets only the elements it names and leaves the others 0,
  // whereas an empty slot is 128.
  static std::array<std::uint8_t, 50> MakeNoItems() {
    std::array<std::uint8_t, 50> items;
    items.fill(128);
    return items;
  }
};

// The 270 bytes of the record.
Bytes EncodeSavedGame(const SavedGame& save);

}  // namespace gamefolder
