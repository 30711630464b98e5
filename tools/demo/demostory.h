// The numbers the demo game's story is told with: the items, flags, player
// characters, enemy groups and tunes its events name, and the places its
// start data puts the hero and the two vehicles. The event scripts and the
// records both take them from here.
#pragma once

#include <cstdint>

namespace demo {

// Items the events give, sell or test.
namespace item {
inline constexpr std::uint8_t kHerb = 1;         // HP medicine: the village chest, the village shop
inline constexpr std::uint8_t kCopperSword = 2;  // the village shop
inline constexpr std::uint8_t kLeatherArmour = 3;
inline constexpr std::uint8_t kWoodenShield = 4;
inline constexpr std::uint8_t kLeatherCap = 5;      // helmet: the chest in the cave's back room
inline constexpr std::uint8_t kMagicWater = 6;      // MP medicine: the hermit's shop
inline constexpr std::uint8_t kAntidote = 7;        // the hermit's shop
inline constexpr std::uint8_t kNumbingCure = 8;     // the hermit's shop
inline constexpr std::uint8_t kCaveKey = 9;         // key kCaveDoorKey: opens the door drawn as character 58
inline constexpr std::uint8_t kSealedSword = 10;    // weapon: the chest behind the locked door
inline constexpr std::uint8_t kWindRing = 11;       // ring: the knight's reward
inline constexpr std::uint8_t kFireScroll = 12;     // casts magic: the hermit's shop
inline constexpr std::uint8_t kStarShard = 13;      // no use, sells well: the island chest
}  // namespace item
inline constexpr std::uint8_t kCaveDoorKey = 0;  // keys 0..3 open the doors drawn as characters 58..61

// Magic the party learns or an item casts. Each number has a fixed meaning
// in the game: 0..2 heal one, 5 returns to the inn's return point, 20 hurts
// one enemy, 23 and 24 every enemy (or member).
namespace magic {
inline constexpr std::uint8_t kHeal = 0;
inline constexpr std::uint8_t kHealMore = 1;
inline constexpr std::uint8_t kHealFull = 2;
inline constexpr std::uint8_t kReturn = 5;
inline constexpr std::uint8_t kFire = 20;
inline constexpr std::uint8_t kFlame = 23;      // also the fire scroll's
inline constexpr std::uint8_t kBlackFire = 24;  // the demon king's, on the whole party
}  // namespace magic

// Event flags.
namespace flag {
inline constexpr std::uint8_t kVillageChest = 0;
inline constexpr std::uint8_t kGreeted = 1;
inline constexpr std::uint8_t kKnightBeaten = 2;
inline constexpr std::uint8_t kQuestTaken = 3;  // the elder's request accepted; Mira joined
inline constexpr std::uint8_t kGordJoined = 4;
inline constexpr std::uint8_t kSwordFound = 5;
inline constexpr std::uint8_t kLinaJoined = 6;
inline constexpr std::uint8_t kKeyChest = 7;
inline constexpr std::uint8_t kCapChest = 8;
inline constexpr std::uint8_t kOutside = 10;  // the field tune plays, not the village's
inline constexpr std::uint8_t kIslandChest = 11;
}  // namespace flag

// Player characters: the hero starts alone, the others join on the way.
namespace member {
inline constexpr std::uint8_t kHero = 0;
inline constexpr std::uint8_t kMira = 1;  // the elder's granddaughter, a mage
inline constexpr std::uint8_t kGord = 2;  // a warrior locked in the cave
inline constexpr std::uint8_t kLina = 3;  // the sailor at the port
}  // namespace member

// Enemy groups: 0, 1 and 3 are met at random, 2 and 4 in events.
namespace group {
inline constexpr std::uint8_t kSlimes = 0;
inline constexpr std::uint8_t kBats = 1;
inline constexpr std::uint8_t kDemonKing = 2;  // the boss
inline constexpr std::uint8_t kGoblins = 3;    // the cave
inline constexpr std::uint8_t kKnight = 4;
}  // namespace group

// Tunes (BGM/BGMnn.MML).
namespace tune {
inline constexpr std::uint8_t kTitle = 0;
inline constexpr std::uint8_t kField = 1;
inline constexpr std::uint8_t kBattle = 2;
inline constexpr std::uint8_t kVillage = 3;  // also the tune of a new game
inline constexpr std::uint8_t kShip = 4;
inline constexpr std::uint8_t kAirship = 5;
inline constexpr std::uint8_t kEnding = 6;
inline constexpr std::uint8_t kCave = 7;
inline constexpr std::uint8_t kInn = 36;
}  // namespace tune

// Sound effects the events play besides the game's own (instruction b, n + 100).
namespace effect {
inline constexpr std::uint8_t kTreasure = 6;
inline constexpr std::uint8_t kWarp = 7;
}  // namespace effect

// Character pictures of the people and things on the map (see demopeople.h).
namespace picture {
inline constexpr std::uint8_t kHero = 0, kVillager = 1, kInnkeeper = 2, kShopkeeper = 3, kGuard = 4;
inline constexpr std::uint8_t kElder = 7, kWizard = 8, kApprentice = 9, kKnight = 10;
inline constexpr std::uint8_t kMira = 11, kGord = 12, kLina = 13, kDemonKing = 14, kHermit = 15;
inline constexpr std::uint8_t kLockedDoor = 58;  // key 0
inline constexpr std::uint8_t kShip = 62, kAirship = 63;
inline constexpr std::uint8_t kChest = 70;      // map picture: a chest on grass
inline constexpr std::uint8_t kCaveChest = 98;  // map picture: a chest on the cave's floor
inline constexpr std::uint8_t kNothing = 99;  // an event with no picture
}  // namespace picture

// A place in the world: screen and tile.
struct Spot {
  int screenX, screenY, tileX, tileY;
};

// Screens the encounter map treats apart.
namespace screen {
inline constexpr Spot kCastle{3, 3, 0, 0};  // ringed by mountains: only the airship lands there
inline constexpr Spot kAirshipIsland{6, 1, 0, 0};
inline constexpr Spot kWizardIsland{6, 3, 0, 0};
inline constexpr Spot kCave{8, 0, 0, 0};  // outside the world proper: reached only through its mouth
}  // namespace screen

// Places: screen and tile.
namespace place {
inline constexpr Spot kHeroStart{0, 0, 10, 6};
inline constexpr Spot kShip{4, 0, 14, 5};     // at the end of the port's pier
inline constexpr Spot kAirship{6, 1, 10, 7};  // on the island north of the wizard's
}  // namespace place

}  // namespace demo
