#include "tools/demo/demorecords.h"

#include "tools/gamefolder/enemies.h"
#include "tools/gamefolder/items.h"
#include "tools/gamefolder/magic.h"
#include "tools/gamefolder/players.h"
#include "tools/gamefolder/sjistext.h"

namespace demo {

namespace {

using gamefolder::SjisText;

gamefolder::Bytes Items() {
  // Item 0 stays unused; the chest gives item 1, the shop sells 1 to 3.
  std::vector<gamefolder::ItemRecord> items(4);
  items[1] = {SjisText("薬草"), 8, 7, 30, 0xFF};        // restores HP
  items[2] = {SjisText("銅の剣"), 60, 1, 8, 0xFF};      // weapon, attack +8
  items[3] = {SjisText("皮の鎧"), 50, 2, 6, 0xFF};      // armour, defence +6
  return gamefolder::EncodeItems(items);
}

// Magic numbers have fixed battle meanings: 0 heals one ally, 20 hurts one enemy.
constexpr int kHeal = 0;
constexpr int kFire = 20;

gamefolder::Bytes Magic() {
  std::vector<gamefolder::MagicRecord> magic(kFire + 1);
  magic[kHeal] = {SjisText("ヒール"), 3, 25};
  magic[kFire] = {SjisText("ファイア"), 4, 18};
  return gamefolder::EncodeMagic(magic);
}

gamefolder::Bytes Players() {
  gamefolder::PlayerRecord hero{SjisText("アレン"), 1, 12, 10, 12, 6, 8, 0};
  hero.learnLevels[kHeal] = 1;
  hero.learnLevels[kFire] = 3;
  gamefolder::StartData start;
  start.hero = {0, 0, 10, 6};
  start.gold = 100;
  start.newGameBgm = 1;
  start.members = {0, 255, 255, 255};
  start.ship = {7, 7, 0, 0};
  start.airship = {7, 7, 19, 11};
  start.battleBgm = 2;
  start.worldSize = 0;  // an 8 × 8-screen world
  return gamefolder::EncodePlayers({hero}, start);
}

gamefolder::Bytes Enemies() {
  // Fields: name, picture, HP, attack, defence, speed, experience, gold,
  // the magic that works on it, its abilities (0 attack, 1 guard).
  const gamefolder::EnemyRecord slime{SjisText("スライム"), 0, 12, 7, 3, 4, 3, 4, {kFire}, {0}};
  const gamefolder::EnemyRecord bat{SjisText("コウモリ"), 1, 9, 8, 2, 9, 4, 3, {kFire}, {0}};
  // Group 2 is the village's boss: one strong bat that guards, and that
  // the village's event fights.
  const gamefolder::EnemyRecord boss{SjisText("大コウモリ"), 1, 90, 14, 6, 7, 40, 80, {kFire}, {0, 1}};
  return gamefolder::EncodeEnemies({{slime, slime}, {bat, slime}, {boss}});
}

gamefolder::Bytes EnemyMap() {
  // Every screen of the world but the village's has encounters, the groups
  // 0 and 1 in a checkerboard.
  std::vector<gamefolder::EncounterArea> areas;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      if (x == 0 && y == 0) continue;
      areas.push_back({x, y, static_cast<std::uint8_t>((x + y) % 2)});
    }
  }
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
