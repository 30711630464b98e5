// What an enemy's turn knows of each of its actions 0..39: how often the
// ordinary choice puts it among the candidates, at whom it is aimed once
// drawn, and whether a confused or wild enemy may draw it. One row per
// ability (or run of abilities that behave alike), in the order the ordinary
// choice lists its candidates: a new enemy action is a new row here.
#pragma once

#include <cstdint>
#include <span>

#include "player/game/records/character.h"

namespace vn {

constexpr int kLastActionAbility = 39;  // 40..47 are traits, never an action

// The magic abilities (magic n is ability n + 8) the choice treats on their own.
enum EnemyMagicAbility : int {
  kAbilityHealFirst = kFirstMagicAbility,  // magic 0..4: heal one, heal all
  kAbilityHealLast = kFirstMagicAbility + 4,
  kAbilityVanish = kFirstMagicAbility + 5,
  kAbilityRevive = kFirstMagicAbility + 6,
  kAbilityCure = kFirstMagicAbility + 7,
  kAbilityPoison = kFirstMagicAbility + 8,
  kAbilityParalyse = kFirstMagicAbility + 9,
  kAbilitySeal = kFirstMagicAbility + 10,
  kAbilityConfuse = kFirstMagicAbility + 11,
  kAbilitySleep = kFirstMagicAbility + 12,
  kAbilityFaint = kFirstMagicAbility + 13,
  kAbilityRaiseFirst = kFirstMagicAbility + 14,  // 22..39: raises, lowerings and damage
};

// How many times a usable ability stands among the ordinary choice's candidates.
enum class EnemyWeight : std::uint8_t {
  Fixed,           // `Times` times
  CoinToss,        // once when Random(2) gives 0: one draw for each such ability
  FaintedAlly,     // once while some ally has fainted
  AilingAlly,      // once while some ally, fainted or not, is poisoned or paralysed
  StatusTakers,    // once for each member its `Status` could still take
  StandingMember,  // once while some member has HP and is not paralysed
};

// At whom the ordinary choice aims an ability once it is drawn.
enum class EnemyAim : std::uint8_t {
  Nobody,
  Member,        // a strike at one member (PickPlayerTarget)
  ByMagicClass,  // a one-ally magic at itself, a one-enemy magic at a member
  FaintedAlly,   // a random ally when fainted, else the first fainted one
  AilingAlly,    // a random ally when alive and poisoned or paralysed, else the first that is
  StatusTaker,   // a random member its `Status` could take, else the first it could
  LivingMember,  // a random member when it has HP, else the first with HP
};

struct EnemyAbility {
  int First;  // the abilities the row covers
  int Last;
  EnemyWeight Weight;
  int Times;  // for EnemyWeight::Fixed
  EnemyAim Aim;
  bool DrawnAtRandom;  // a confused or wild enemy may draw it
  bool TVnCharacter::*Status = nullptr;  // a status magic: the state it gives
};

// Every row, in candidate order.
std::span<const EnemyAbility> EnemyAbilities();
// The row of action `ability`; null outside 0..39.
const EnemyAbility* FindEnemyAbility(int ability);
// Whether a confused or wild enemy may draw `ability`: none of the healing,
// revival, cure and status magic, and no trait.
bool DrawnAtRandom(int ability);

}  // namespace vn
