// The physical attack of a battle, one step per call, and the damage and
// fainting that attacks, damage magic and self-destruction share.
#pragma once

#include <string>

#include "player/game/task.h"

namespace vn {

class TVnCharacter;

enum class AttackKind : int { Attack = 0, Charge = 1, Counterattack = 2 };

// The result of the attack's critical roll: set in its first step, read in
// its second.
extern bool& CriticalHit;

// One step of `attacker`'s attack on `target`; `step` counts the steps done.
// True while steps remain. Messages go on `stack`.
bool ResolveAttack(TVnCharacter& attacker, TVnCharacter& target, TVnTaskStack& stack, AttackKind kind, int& step);

// The target's name and its fainting ("は気絶してしまった‥‥") or defeat
// ("を倒した！") text; a defeated enemy blinks out at once.
std::string FaintText(TVnCharacter& target);

// The damage effect, the damage text and the HP taken, with the fainting or
// defeat text on a new line when the HP reaches 0.
std::string TakeDamage(TVnCharacter& target, int damage);

}  // namespace vn
