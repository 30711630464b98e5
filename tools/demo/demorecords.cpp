#include "tools/demo/demorecords.h"

#include "tools/demo/demopictures.h"
#include "tools/demo/demostory.h"
#include "tools/gamefolder/enemies.h"
#include "tools/gamefolder/items.h"
#include "tools/gamefolder/magic.h"
#include "tools/gamefolder/players.h"
#include "tools/gamefolder/sjistext.h"

namespace demo {

namespace {

using gamefolder::SjisText;

// Bit i of an equipment mask: player character i may equip the item.
constexpr std::uint8_t Can(std::uint8_t m) { return static_cast<std::uint8_t>(1u << m); }
constexpr std::uint8_t kEveryone = Can(member::kHero) | Can(member::kMira) | Can(member::kGord) | Can(member::kLina);
constexpr std::uint8_t kFighters = Can(member::kHero) | Can(member::kGord) | Can(member::kLina);

// Item kinds the game gives fixed meanings.
namespace kind {
constexpr std::uint8_t kNoUse = 0, kWeapon = 1, kArmour = 2, kShield = 3, kHelmet = 4, kRing = 5, kKey = 6,
                       kHpMedicine = 7, kMpMedicine = 8, kPoisonCure = 9, kNumbingCure = 10, kMagicItem = 11;
}

gamefolder::Bytes Items() {
  // Item 0 stays unused. Prices of 0 mark what the story hands out and the
  // shops never take back.
  std::vector<gamefolder::ItemRecord> items(item::kStarShard + 1);
  items[item::kHerb] = {SjisText("薬草"), 8, kind::kHpMedicine, 30, 0};
  items[item::kCopperSword] = {SjisText("銅の剣"), 60, kind::kWeapon, 8, kFighters};
  items[item::kLeatherArmour] = {SjisText("皮の鎧"), 50, kind::kArmour, 6, kEveryone};
  items[item::kWoodenShield] = {SjisText("木の盾"), 40, kind::kShield, 4, kFighters};
  items[item::kLeatherCap] = {SjisText("皮の帽子"), 30, kind::kHelmet, 3, kEveryone};
  items[item::kMagicWater] = {SjisText("魔法の水"), 30, kind::kMpMedicine, 20, 0};
  items[item::kAntidote] = {SjisText("毒消し草"), 10, kind::kPoisonCure, 0, 0};
  items[item::kNumbingCure] = {SjisText("マヒ直し"), 15, kind::kNumbingCure, 0, 0};
  items[item::kCaveKey] = {SjisText("洞窟の鍵"), 0, kind::kKey, kCaveDoorKey, 0};
  // Only the hero draws the sword the elder asked for.
  items[item::kSealedSword] = {SjisText("封印の剣"), 0, kind::kWeapon, 30, Can(member::kHero)};
  items[item::kWindRing] = {SjisText("疾風の指輪"), 0, kind::kRing, 5, kEveryone};
  items[item::kFireScroll] = {SjisText("炎の巻物"), 40, kind::kMagicItem, magic::kFlame, 0};
  items[item::kStarShard] = {SjisText("星のかけら"), 200, kind::kNoUse, 0, 0};
  return gamefolder::EncodeItems(items);
}

gamefolder::Bytes Magic() {
  // Name, MP cost, power.
  std::vector<gamefolder::MagicRecord> magic(magic::kBlackFire + 1);
  magic[magic::kHeal] = {SjisText("ヒール"), 3, 30};
  magic[magic::kHealMore] = {SjisText("ハイヒール"), 6, 70};
  magic[magic::kHealFull] = {SjisText("フルヒール"), 12, 200};
  magic[magic::kReturn] = {SjisText("リターン"), 4, 0};
  magic[magic::kFire] = {SjisText("ファイア"), 4, 20};
  magic[magic::kFlame] = {SjisText("フレイム"), 8, 24};
  magic[magic::kBlackFire] = {SjisText("黒い炎"), 0, 12};
  return gamefolder::EncodeMagic(magic);
}

gamefolder::PlayerRecord Member(const char* name, std::uint8_t level, std::uint8_t strength, std::uint8_t agility,
                                std::uint8_t vitality, std::uint8_t intelligence, std::uint8_t luck,
                                std::uint8_t picture) {
  return {SjisText(name), level, strength, agility, vitality, intelligence, luck, picture};
}

gamefolder::Bytes Players() {
  // Maximum HP is vitality × level + 30, attack strength × level + 10, and
  // every living member gets a won battle's whole experience, so the ones who
  // join late start at the level the party has about reached by then.
  auto hero = Member("アレン", 1, 5, 4, 5, 2, 3, picture::kHero);
  hero.learnLevels[magic::kHeal] = 3;
  hero.learnLevels[magic::kReturn] = 5;
  auto mira = Member("ミラ", 2, 2, 5, 3, 5, 2, picture::kMira);
  mira.learnLevels[magic::kHeal] = 1;
  mira.learnLevels[magic::kFire] = 1;
  mira.learnLevels[magic::kReturn] = 3;
  mira.learnLevels[magic::kHealMore] = 5;
  mira.learnLevels[magic::kFlame] = 6;
  mira.learnLevels[magic::kHealFull] = 9;
  auto gord = Member("ゴルド", 4, 7, 2, 7, 0, 1, picture::kGord);
  auto lina = Member("リナ", 5, 5, 7, 5, 2, 4, picture::kLina);
  lina.learnLevels[magic::kHeal] = 5;

  gamefolder::StartData start;
  start.hero = {place::kHeroStart.screenX, place::kHeroStart.screenY, place::kHeroStart.tileX,
                place::kHeroStart.tileY};
  start.gold = 100;
  start.members = {member::kHero, 255, 255, 255};
  start.worldSize = 0;  // an 8 × 8-screen world
  start.newGameBgm = tune::kVillage;
  start.battleBgm = tune::kBattle;
  start.shipBgm = tune::kShip;
  start.airshipBgm = tune::kAirship;
  start.ship = {place::kShip.screenX, place::kShip.screenY, place::kShip.tileX, place::kShip.tileY};
  start.shipGraphic = picture::kShip;
  start.airship = {place::kAirship.screenX, place::kAirship.screenY, place::kAirship.tileX, place::kAirship.tileY};
  start.airshipGraphic = picture::kAirship;
  return gamefolder::EncodePlayers({hero, mira, gord, lina}, start);
}

// Enemy abilities: casting magic m is ability 8 + m.
constexpr int kAttack = 0, kGuard = 1, kCharge = 4, kActsTwice = 40;
constexpr int Casts(int m) { return 8 + m; }

gamefolder::Bytes Enemies() {
  // Fields: name, picture, HP, attack, defence, speed, experience, gold,
  // the magic that works on it, its abilities. A blow takes about
  // attack − defence / 2 off the target.
  const std::vector<int> fire{magic::kFire, magic::kFlame};
  const gamefolder::EnemyRecord slime{SjisText("スライム"), kSlimePicture, 12, 11, 4, 3, 3, 5, fire, {kAttack}};
  const gamefolder::EnemyRecord bat{SjisText("コウモリ"), kBatPicture, 12, 13, 2, 10, 4, 4, fire, {kAttack}};
  const gamefolder::EnemyRecord goblin{
      SjisText("ゴブリン"), kGoblinPicture, 24, 20, 8, 6, 9, 12, fire, {kAttack, kGuard}};
  // The knight in the east field waits for the hero and Mira; he charges,
  // which makes the one he hits lose a turn.
  const gamefolder::EnemyRecord knight{
      SjisText("騎士"), kKnightPicture, 90, 26, 18, 9, 40, 60, fire, {kAttack, kGuard, kCharge}};
  // The demon king fights alone but twice a round, and breathes black fire
  // over the whole party.
  const gamefolder::EnemyRecord demonKing{SjisText("魔王"), kDemonKingPicture, 260, 36, 22, 14, 0, 0,
                                          fire, {kAttack, Casts(magic::kBlackFire), kActsTwice}};
  std::vector<gamefolder::EnemyGroupRecord> groups(group::kKnight + 1);
  groups[group::kSlimes] = {slime, slime, slime};
  groups[group::kBats] = {bat, slime, bat};
  groups[group::kDemonKing] = {demonKing};
  groups[group::kGoblins] = {goblin, bat, goblin};
  groups[group::kKnight] = {knight};
  return gamefolder::EncodeEnemies(groups);
}

gamefolder::Bytes EnemyMap() {
  // Slimes on the fields round the village, bats and slimes further out and
  // on the islands, goblins in the cave; none in the village, the castle or
  // at sea.
  constexpr int kWorldScreens = 8, kLastLandColumn = 4;
  std::vector<gamefolder::EncounterArea> areas;
  for (int y = 0; y < kWorldScreens; ++y) {
    for (int x = 0; x <= kLastLandColumn; ++x) {
      const bool quiet = (x == place::kHeroStart.screenX && y == place::kHeroStart.screenY) ||
                         (x == screen::kCastle.screenX && y == screen::kCastle.screenY);
      if (quiet) continue;
      areas.push_back({x, y, x + y <= 2 ? group::kSlimes : group::kBats});
    }
  }
  areas.push_back({screen::kAirshipIsland.screenX, screen::kAirshipIsland.screenY, group::kBats});
  areas.push_back({screen::kWizardIsland.screenX, screen::kWizardIsland.screenY, group::kBats});
  areas.push_back({screen::kCave.screenX, screen::kCave.screenY, group::kGoblins});
  return gamefolder::EncodeEnemyMap(areas);
}

}  // namespace

void WriteDemoRecords(const std::string& folder) {
  gamefolder::WriteFile(gamefolder::Join(folder, "Item.dat"), Items());
  gamefolder::WriteFile(gamefolder::Join(folder, "Magic.dat"), Magic());
  gamefolder::WriteFile(gamefolder::Join(folder, "Player.dat"), Players());
  gamefolder::WriteFile(gamefolder::Join(folder, "Enemy.dat"), Enemies());
  gamefolder::WriteFile(gamefolder::Join(folder, "EnemyMap.dat"), EnemyMap());
}

}  // namespace demo
