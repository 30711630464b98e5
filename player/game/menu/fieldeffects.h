// What items and magic do to the party outside battle: the effects and the
// result texts that the item and magic branches of the command menu show.
#pragma once

#include <string>

namespace vn {

class TVnPlayer;

// The magic's power; 0 for a number that names no magic.
int FieldMagicPower(int magic);

// Magic 0-2 (heal), 6 (revive) and 7 (cure) on one member: applies it and
// returns the result line(s); NothingHappenedText where it cannot help.
// Healing draws from the random generator only when it takes effect.
std::string CastOnMember(int magic, TVnPlayer& target);

// Heals every member with HP left by one drawn amount of `power`, from the
// last row to the first; returns the result line.
std::string HealParty(int power);

// Uses one of `item` (taken from the inventory as the item's kind says) on
// `member` and returns the whole message: the item's name + "を使った！#"
// and the result.
std::string UseItemOnMember(int item, TVnPlayer& member);

}  // namespace vn
