// Enemies and enemy groups: Enemy.dat, EnemyMap.dat, the enemy side of a
// fighter and the group a battle fights.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "player/formats/gamefiles.h"
#include "player/game/records/character.h"
#include "player/game/records/magic.h"

namespace vn {

constexpr int kEncounterMapSize = 32 * 32;
constexpr std::uint8_t kNoEncounter = 32;
constexpr int kEnemyTop = 128;  // every enemy picture's top edge in battle

// Raw Enemy.dat: record i of group g at byte 200 g + 40 i.
extern std::array<std::uint8_t, kEnemyFileSize>& EnemyTable;
// The group met on world screen (x, y) at byte x + 32 y; 32: none.
extern std::array<std::uint8_t, kEncounterMapSize>& EncounterMap;

using EnemyRecord = std::span<const std::uint8_t, kEnemyRecordSize>;

// Record `index` of `group` in EnemyTable (both must be in range).
EnemyRecord GetEnemyRecord(int group, int index);

// The group met on screen (x, y); 32 (none) for a screen outside the world
// or an entry that names no group.
int EncounterGroupAt(int screenX, int screenY);

// Reads Enemy.dat of the game folder. Throws TQFile::CantOpen, or
// TQFile::CantRead for a file shorter than 6400 bytes.
void LoadEnemyFile(const std::string& folder);
// Reads EnemyMap.dat; a missing or short file means no encounters anywhere.
void LoadEnemyMap(const std::string& folder);

class TVnEnemy final : public TVnCharacter {
 public:
  TVnEnemy() {
    MaxMP = kUnlimitedMp;
    MP = kUnlimitedMp;
  }

  int MaxHP = 0;
  int MaxMP = kUnlimitedMp;
  int BaseAttack = 0;
  int BaseDefense = 0;
  int BaseSpeed = 0;
  int RewardExp = 0;
  int RewardGold = 0;
  std::array<bool, kMagicCount> Affected{};
  std::array<bool, kAbilityCount> Abilities{};
  int ScreenX = 0;  // left edge of its picture in battle
  int Slot = 0;     // index in the group and slot in the enemy picture sheet

  int GetMaxHP() const override { return MaxHP; }
  int GetMaxMP() const override { return kUnlimitedMp; }
  int GetAttack() const override { return AttackCopy; }
  int GetDefense() const override { return DefenseCopy; }
  int GetSpeed() const override { return SpeedCopy; }
  int GetEvasion() const override { return -1; }  // never evades
  bool IsAffectedBy(int magic) const override;
  bool CanUse(int ability) const override;
  // Blinks its silhouette twice.
  void ShowDamage() override;

  void LoadFromRecord(EnemyRecord record);
  // A fled or vanished enemy gives nothing.
  void ClearReward();
  // Blinks out and is gone from the screen.
  void ShowVanish();
  // A random action among its abilities 0..39 other than the healing,
  // revival, cure and status magic; wait (7) when it has none.
  int PickRandomAbility() const;
};

class TVnEnemyGroup {
 public:
  // The used records of `group`; a random encounter (not `eventBattle`)
  // loses a random number of them at random. A group number outside 0..31
  // gives an empty group.
  TVnEnemyGroup(int group, bool eventBattle);
  ~TVnEnemyGroup();
  TVnEnemyGroup(const TVnEnemyGroup&) = delete;
  TVnEnemyGroup& operator=(const TVnEnemyGroup&) = delete;

  std::vector<std::unique_ptr<TVnEnemy>> Enemies;  // record order
  bool Visible = false;

  // Places the enemies side by side, centred, and loads their pictures.
  void LayoutEnemies();
  bool AllDefeated() const;
  // The battle band with every living, unhidden enemy.
  void DrawEnemies() const;
  // `e` while alive, else the next living enemy after it, wrapping to the
  // first; nullptr when all are down.
  TVnEnemy* NextLivingEnemy(TVnEnemy* e) const;
  int TotalExp() const;
  int TotalGold() const;
  bool AllAffectedBy(int magic) const;
};

// Left edge of the first enemy by the number of enemies (index 0 unused).
inline constexpr std::array<int, kEnemiesPerGroup + 1> GroupStartX = {0, 272, 208, 144, 80, 16};

// The running battle's group (owned by the battle), nullptr outside battles.
extern TVnEnemyGroup*& EnemyGroup;

}  // namespace vn
