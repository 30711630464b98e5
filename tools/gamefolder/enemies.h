// Enemy.dat (32 groups of five 40-byte enemy records) and EnemyMap.dat (the
// group met on each of 32 × 32 world screens).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/gamefolder/files.h"

namespace gamefolder {

struct EnemyRecord {
  std::string name;  // Shift-JIS bytes, at most 17
  std::uint8_t picture = 0;  // picture file Enemy<nn>.dat
  std::uint16_t hp = 0;      // 0: an empty slot
  std::uint16_t attack = 0;
  std::uint16_t defense = 0;
  std::uint16_t speed = 0;
  std::uint16_t exp = 0;
  std::uint16_t gold = 0;
  std::vector<int> affectedBy;  // magic numbers 0..31 that work on it
  std::vector<int> abilities;   // ability numbers 0..47
};

// Up to five records; a record with HP 0 (or one not given) is an empty slot.
using EnemyGroupRecord = std::vector<EnemyRecord>;

// The 6400-byte file; group g from groups[g], the rest empty. More than 32
// groups, five enemies, or a magic or ability number out of range is refused.
Bytes EncodeEnemies(const std::vector<EnemyGroupRecord>& groups);

struct EncounterArea {
  int screenX = 0, screenY = 0;
  std::uint8_t group = 0;  // 0..31; 32 none
};

// The 1024-byte file: the given screens, every other screen 32 (no encounters).
Bytes EncodeEnemyMap(const std::vector<EncounterArea>& areas);

}  // namespace gamefolder
