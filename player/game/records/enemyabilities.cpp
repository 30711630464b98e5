#include "player/game/records/enemyabilities.h"

#include <algorithm>
#include <array>

namespace vn {

namespace {

using W = EnemyWeight;
using A = EnemyAim;

// An ordinary attacker attacks with weight 4 against 1 for each other action;
// the healing magic comes up only now and then, the revival, the cure and the
// faint only when there is somebody for them, and a status magic grows more
// likely with each member it could still take.
constexpr std::array kRows = {
    //            first                 last                  weight             times  aim              at random  status
    EnemyAbility{kAbilityAttack,       kAbilityAttack,       W::Fixed,          4,     A::Member,       true,  nullptr},
    EnemyAbility{kAbilityGuard,        kAbilityFlee,         W::Fixed,          1,     A::Nobody,       true,  nullptr},
    EnemyAbility{kAbilityCharge,       kAbilityCharge,       W::Fixed,          1,     A::Member,       true,  nullptr},
    EnemyAbility{kAbilitySelfDestruct, kAbilitySelfDestruct, W::Fixed,          1,     A::Nobody,       true,  nullptr},
    EnemyAbility{kAbilityMpDrain,      kAbilityMpDrain,      W::Fixed,          1,     A::Member,       true,  nullptr},
    EnemyAbility{kAbilityWait,         kAbilityWait,         W::Fixed,          1,     A::Nobody,       true,  nullptr},
    EnemyAbility{kAbilityHealFirst,    kAbilityHealLast,     W::CoinToss,       1,     A::ByMagicClass, false, nullptr},
    EnemyAbility{kAbilityVanish,       kAbilityVanish,       W::Fixed,          1,     A::ByMagicClass, true,  nullptr},
    EnemyAbility{kAbilityRaiseFirst,   kLastActionAbility,   W::Fixed,          1,     A::ByMagicClass, true,  nullptr},
    EnemyAbility{kAbilityRevive,       kAbilityRevive,       W::FaintedAlly,    1,     A::FaintedAlly,  false, nullptr},
    EnemyAbility{kAbilityCure,         kAbilityCure,         W::AilingAlly,     1,     A::AilingAlly,   false, nullptr},
    EnemyAbility{kAbilityPoison,       kAbilityPoison,       W::StatusTakers,   1,     A::StatusTaker,  false, &TVnCharacter::Poisoned},
    EnemyAbility{kAbilityParalyse,     kAbilityParalyse,     W::StatusTakers,   1,     A::StatusTaker,  false, &TVnCharacter::Paralysed},
    EnemyAbility{kAbilitySeal,         kAbilitySeal,         W::StatusTakers,   1,     A::StatusTaker,  false, &TVnCharacter::Sealed},
    EnemyAbility{kAbilityConfuse,      kAbilityConfuse,      W::StatusTakers,   1,     A::StatusTaker,  false, &TVnCharacter::Confused},
    EnemyAbility{kAbilitySleep,        kAbilitySleep,        W::StatusTakers,   1,     A::StatusTaker,  false, &TVnCharacter::Asleep},
    EnemyAbility{kAbilityFaint,        kAbilityFaint,        W::StandingMember, 1,     A::LivingMember, true,  nullptr},
};

constexpr const EnemyAbility* RowOf(int ability) {
  for (const EnemyAbility& row : kRows) {
    if (ability >= row.First && ability <= row.Last) return &row;
  }
  return nullptr;
}

// Every action has exactly one row, so none is silently never chosen.
constexpr bool EachActionHasOneRow() {
  for (int a = 0; a <= kLastActionAbility; ++a) {
    const auto rows = std::count_if(kRows.begin(), kRows.end(), [a](const EnemyAbility& r) { return a >= r.First && a <= r.Last; });
    if (rows != 1) return false;
  }
  return true;
}
static_assert(EachActionHasOneRow());

}  // namespace

std::span<const EnemyAbility> EnemyAbilities() { return kRows; }

const EnemyAbility* FindEnemyAbility(int ability) { return RowOf(ability); }

bool DrawnAtRandom(int ability) {
  const EnemyAbility* row = RowOf(ability);
  return row && row->DrawnAtRandom;
}

}  // namespace vn
