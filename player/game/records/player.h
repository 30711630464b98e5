// The eight player characters: growth, levels, equipment and their records in
// Player.dat and in saved games.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "player/formats/gamefiles.h"
#include "player/game/records/character.h"
#include "player/game/records/magic.h"

namespace vn {

constexpr int kMaxLevel = 99;
constexpr int kPlayerSaveSize = 15;

// Entry L: the experience that takes level L to L + 1 (0 at level 99).
extern const std::array<int, kMaxLevel + 1> ExpTable;

class TVnPlayer final : public TVnCharacter {
 public:
  TVnPlayer() { IsPlayer = true; }

  int StartLevel = 1;
  int Strength = 0;
  int Agility = 0;
  int Vitality = 0;
  int Intelligence = 0;
  int Luck = 0;
  std::array<int, kMagicCount> LearnLevel{};  // magic i is known from this level on
  int Exp = 0;     // gathered since the current level was reached
  int Level = 1;   // 1..99
  // Item numbers; 128 = nothing.
  std::uint8_t Weapon = 128;
  std::uint8_t Armour = 128;
  std::uint8_t Shield = 128;
  std::uint8_t Helmet = 128;
  std::uint8_t Ring = 128;

  int GetMaxHP() const override;
  int GetMaxMP() const override;
  int GetAttack() const override;
  int GetDefense() const override;
  int GetSpeed() const override;
  int GetEvasion() const override;
  bool IsAffectedBy(int magic) const override;
  bool CanUse(int ability) const override;
  // Shakes the game area 16 pixels to the left twice.
  void ShowDamage() override;

  // Name, start level, growth, picture and learn levels, then ResetToStart().
  void LoadPlayerRecord(std::span<const std::uint8_t, kPlayerRecordSize> record);
  void ResetToStart();
  // Sets the experience of the current level and raises the level while it
  // reaches the next; level 99 keeps none.
  void SetExperience(int v);
  int ExpToNextLevel() const;
  void PackSaveRecord(std::span<std::uint8_t, kPlayerSaveSize> out) const;
  void UnpackSaveRecord(std::span<const std::uint8_t, kPlayerSaveSize> in);
  bool KnowsAnyMagic() const;
  // Equipment slot of item kind 1..5; 128 for any other kind.
  int GetEquipment(int kind) const;
  void SetEquipment(int kind, int item);  // other kinds do nothing
};

extern std::array<TVnPlayer, kPlayerCount>& Players;

// The player's entry, or nullptr for a number outside 0..7.
TVnPlayer* FindPlayer(int number);

using PlayerFileBytes = std::array<std::uint8_t, kPlayerFileSize>;

// The 470 bytes of Player.dat in the game folder. Throws TQFile::CantOpen, or
// TQFile::CantRead for a shorter file.
PlayerFileBytes ReadPlayerFile(const std::string& folder);

// Every player from its record of the file (LoadPlayerRecord).
void LoadPlayerRecords(const PlayerFileBytes& file);

}  // namespace vn
