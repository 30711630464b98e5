/*
 * Keeps a fighter's HP, MP and battle copies within their limits and picks healing or attack magic
 * it can afford. Limits and abilities come from virtual getters, so the same rules serve players
 * and enemies. MakeBattleCopies sets BattleStatsOn and EndBattleStatus clears it.
 */
#include "player/game/records/character.h"

#include <algorithm>
#include <array>

#include "player/game/records/enemy.h"
#include "player/game/records/magic.h"

namespace vn {

namespace {

// A value above the limit lifts a copy to 9999 at most: with v = 12500 a copy of 9000 becomes
// 9999, while one of 12000 stays.
void SetBattleCopy(int& copy, int v) {
  if (v < 0) {
    copy = 0;
  } else if (v <= kMaxBattleStat) {
    copy = v;
  } else if (copy <= kMaxBattleStat) {
    copy = kMaxBattleStat;
  }
}

// The whole group is affected: a player target always counts as affected.
bool GroupAffectedBy(int magic, const TVnCharacter& target) {
  if (target.IsPlayer) return true;
  return EnemyGroup == nullptr || EnemyGroup->AllAffectedBy(magic);
}

}  // namespace

void TVnCharacter::SetHP(int v) { HP = v < 0 ? 0 : std::min(v, GetMaxHP()); }

void TVnCharacter::SetMP(int v) {
  if (MP == kUnlimitedMp) return;
  MP = v < 0 ? 0 : std::min(v, GetMaxMP());
}

void TVnCharacter::SetPoisoned(bool b) {
  if (HP != 0) Poisoned = b;
}

bool TVnCharacter::CanAct() const { return HP != 0 && !Paralysed && !Asleep && !Confused; }

void TVnCharacter::SetAttackCopy(int v) { SetBattleCopy(AttackCopy, v); }
void TVnCharacter::SetDefenseCopy(int v) { SetBattleCopy(DefenseCopy, v); }
void TVnCharacter::SetSpeedCopy(int v) { SetBattleCopy(SpeedCopy, v); }

void TVnCharacter::MakeBattleCopies() {
  // Off first: while the flag is set a player's getters return the copies, so the old copies would
  // be copied onto themselves.
  BattleStatsOn = false;
  AttackCopy = GetAttack();
  DefenseCopy = GetDefense();
  SpeedCopy = GetSpeed();
  BattleStatsOn = true;
}

void TVnCharacter::EndBattleStatus() {
  Sealed = false;
  Confused = false;
  Asleep = false;
  BattleStatsOn = false;
}

int TVnCharacter::BestHealMagic() const {
  for (int magic = 4; magic >= 0; --magic) {
    // The division rounds down: 19 MP allow a cost of 4, and a cost of 5 needs 20 MP.
    if (CanUse(magic + kFirstMagicAbility) && MP / 4 >= MagicTable[static_cast<std::size_t>(magic)].Cost) {
      return magic;
    }
  }
  return kNoMagic;
}

bool TVnCharacter::CanCastAttackMagic(int magic, int minimumPower, const TVnCharacter& target) const {
  if (magic < 0 || magic >= kMagicCount) return false;
  const TVnMagic& m = MagicTable[static_cast<std::size_t>(magic)];
  return CanUse(magic + kFirstMagicAbility) && m.Cost <= MP / 4 && m.Power >= minimumPower &&
         target.IsAffectedBy(magic);
}

int TVnCharacter::ChooseAttackMagic(int minimumPower, const TVnCharacter& target) const {
  static constexpr std::array<int, 10> kPreferred = {30, 29, 28, 27, 26, 24, 23, 22, 21, 20};
  for (int magic : kPreferred) {
    if (CanCastAttackMagic(magic, minimumPower, target)) return magic;
  }
  // Tried last, because against an enemy these two also need every member of its group to be
  // affected.
  for (int magic : {31, 25}) {
    if (CanCastAttackMagic(magic, minimumPower, target) && GroupAffectedBy(magic, target)) return magic;
  }
  return kNoMagic;
}

}  // namespace vn
