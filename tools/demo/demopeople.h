// The demo game's people: the 64 character pictures (Chr00.dat .. Chr63.dat)
// and the two object sheets (Chr-A.dat, Chr-B.dat). Character 0 is the hero,
// 1 a villager, 2 the innkeeper, 3 the shopkeeper, 4 a guard, 5 a chest, 6 a
// door, 7 the elder, 8 a wizard, 9 his apprentice, 10 a knight, 11 to 13 the
// companions Mira, Gord and Lina, 14 the demon king and 15 a hermit; 58 is
// the cave's locked door, 62 the ship and 63 the airship. The rest are
// villagers in other clothes.
#pragma once

#include <string>

namespace demo {

inline constexpr int kCharacterPictures = 64;

void WriteDemoPeople(const std::string& folder);

}  // namespace demo
