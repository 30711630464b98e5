// What the battle asks of any fighter, player or enemy.
#pragma once

#include <cstdint>
#include <string>

namespace vn {

// An MP of exactly this marks a character whose MP never changes (enemies).
constexpr int kUnlimitedMp = 10000;
constexpr int kMaxBattleStat = 9999;
constexpr int kNoMagic = 32;  // "none" from the magic choices
constexpr int kAbilityCount = 48;
constexpr int kFirstMagicAbility = 8;  // abilities 8..39 are magic 0..31

// Ability numbers that CanUse takes.
enum Ability : int {
  kAbilityAttack = 0,
  kAbilityGuard = 1,
  kAbilityHide = 2,
  kAbilityFlee = 3,
  kAbilityCharge = 4,
  kAbilitySelfDestruct = 5,
  kAbilityMpDrain = 6,
  kAbilityWait = 7,
  kAbilityActsTwice = 40,
  kAbilityMayRevive = 41,
  kAbilityDoubleMagic = 42,
  kAbilitySelfFirst = 43,
  kAbilityRandomAction = 44,
  kAbilityActsConfused = 45,
  kAbilityCriticalHalf = 46,
  kAbilityHalfMiss = 47,
};

enum class BattleAction : std::uint8_t { Attack = 0, Magic = 1, Item = 2, Escape = 3, Auto = 4, Recover = 5 };

// While set, the players' attack, defence and speed are their battle copies.
extern bool& BattleStatsOn;

class TVnCharacter {
 public:
  TVnCharacter() = default;
  virtual ~TVnCharacter() = default;
  TVnCharacter(const TVnCharacter&) = default;
  TVnCharacter& operator=(const TVnCharacter&) = default;

  std::string Name;  // Shift-JIS
  int Graphic = 0;
  int HP = 0;
  int MP = 0;
  int AttackCopy = 0;
  int DefenseCopy = 0;
  int SpeedCopy = 0;
  bool Poisoned = false;
  bool Paralysed = false;
  bool Sealed = false;  // cannot cast
  bool Confused = false;
  bool Asleep = false;
  bool Hidden = false;
  bool Guarding = false;
  bool IsPlayer = false;
  // Written and read by the battle only.
  int OrderKey = 0;
  BattleAction Action = BattleAction::Attack;
  TVnCharacter* Target = nullptr;  // not owned
  int ActionArg = 0;

  virtual int GetMaxHP() const = 0;
  virtual int GetMaxMP() const = 0;
  virtual int GetAttack() const = 0;
  virtual int GetDefense() const = 0;
  virtual int GetSpeed() const = 0;
  virtual int GetEvasion() const = 0;  // what a hit roll must beat
  virtual bool IsAffectedBy(int magic) const = 0;
  virtual bool CanUse(int ability) const = 0;
  virtual void ShowDamage() = 0;  // blocking screen effect

  // HP := v limited to 0..GetMaxHP(); raising a fainted character revives it.
  void SetHP(int v);
  // As SetHP for MP, except that an MP of 10000 never changes.
  void SetMP(int v);
  // Only while HP is not 0.
  void SetPoisoned(bool b);
  bool CanAct() const;
  // Limited to 0..9999; a copy already above 9999 (an enemy record) is not
  // lowered by a raise.
  void SetAttackCopy(int v);
  void SetDefenseCopy(int v);
  void SetSpeedCopy(int v);
  // Copies the computed attack, defence and speed and switches BattleStatsOn on.
  void MakeBattleCopies();
  // Clears the statuses that end with a battle and switches BattleStatsOn off.
  void EndBattleStatus();
  // The strongest of the healing magic 4..0 that can be cast with a quarter
  // of the MP; kNoMagic when none.
  int BestHealMagic() const;
  bool CanCastAttackMagic(int magic, int minimumPower, const TVnCharacter& target) const;
  // The attack magic the automatic battle casts at `target`; kNoMagic when none.
  int ChooseAttackMagic(int minimumPower, const TVnCharacter& target) const;
};

}  // namespace vn
