#include "tools/demo/demoworld.h"

#include <utility>

#include "tools/demo/demostory.h"
#include "tools/demo/demoterrain.h"
#include "tools/gamefolder/events.h"
#include "tools/gamefolder/maps.h"
#include "tools/gamefolder/sjistext.h"

namespace demo {

namespace {

using gamefolder::BlankPage;
using gamefolder::ConditionPage;
using gamefolder::EventFileBuilder;
using gamefolder::EventPage;
using gamefolder::HomePage;
using gamefolder::Script;
using gamefolder::SjisText;

constexpr std::uint8_t kGrass = kGrassPattern, kMeadow = kMeadowPattern, kWoods = kWoodsPattern,
                       kSea = kSeaPattern, kHouse = kHousePattern, kRoad = kRoadPattern,
                       kMountain = kMountainPattern, kRock = kRockPattern, kCaveFloor = kCaveFloorPattern,
                       kCaveMouth = kCaveMouthPattern, kStairs = kStairsPattern, kCastleFloor = kCastleFloorPattern;
constexpr int kWorldScreens = 8;  // world-size byte 0
constexpr std::uint8_t kTouch = 1, kAutomatic = 2;
constexpr std::uint8_t kRandomWalk = 1, kPatrol = 2;

struct Screen {
  int x, y;
};
constexpr Screen kVillage{0, 0};
constexpr Screen kEastField{1, 0};  // east of the village, along its street
constexpr Screen kCaveHill{2, 0};   // the mountain with the cave's mouth
constexpr Screen kPort{4, 0};
// The screens the records' encounter map treats apart come from the story.
constexpr Screen ScreenOf(Spot s) { return {s.screenX, s.screenY}; }
constexpr Screen kAirshipIsland = ScreenOf(screen::kAirshipIsland);
constexpr Screen kWizardIsland = ScreenOf(screen::kWizardIsland);
constexpr Screen kCastle = ScreenOf(screen::kCastle);
constexpr Screen kCave = ScreenOf(screen::kCave);
constexpr Screen kSouthField{0, 1};

// The cave: a room by the entrance, a wall with a locked door, a back room.
constexpr int kCaveWallColumn = 8, kCaveDoorRow = 5;

void Rect(gamefolder::WorldMapWriter& map, Screen s, int x0, int y0, int x1, int y1, std::uint8_t tile) {
  for (int ty = y0; ty <= y1; ++ty)
    for (int tx = x0; tx <= x1; ++tx) map.SetTile(s.x, s.y, tx, ty, tile);
}

void DrawVillage(gamefolder::WorldMapWriter& map) {
  // Woods all round but for the street east and the road south, so that the
  // tune changes where the village is left and entered.
  Rect(map, kVillage, 0, 0, 19, 0, kWoods);
  Rect(map, kVillage, 0, 11, 19, 11, kWoods);
  Rect(map, kVillage, 0, 0, 0, 11, kWoods);
  Rect(map, kVillage, 19, 0, 19, 11, kWoods);
  Rect(map, kVillage, 3, 2, 16, 9, kGrass);
  // Houses behind the inn and the shop and along the top; a street across and out to the south.
  for (const auto& [tx, ty] : {std::pair{4, 6}, std::pair{15, 6}, std::pair{7, 3}, std::pair{11, 3}}) {
    map.SetTile(kVillage.x, kVillage.y, tx, ty, kHouse);
  }
  Rect(map, kVillage, 3, 8, 19, 8, kRoad);
  Rect(map, kVillage, 10, 9, 10, 11, kRoad);
}

void DrawCaveHill(gamefolder::WorldMapWriter& map) {
  Rect(map, kCaveHill, 0, 0, 19, 3, kMountain);
  Rect(map, kCaveHill, 0, 4, 19, 10, kGrass);
  map.SetTile(kCaveHill.x, kCaveHill.y, 10, 3, kCaveMouth);
  Rect(map, kCaveHill, 10, 4, 10, 8, kRoad);
  Rect(map, kCaveHill, 0, 8, 19, 8, kRoad);
}

void DrawPort(gamefolder::WorldMapWriter& map) {
  // The coast, with a pier out to where the ship lies.
  Rect(map, kPort, 12, 0, 19, 11, kSea);
  Rect(map, kPort, 0, 5, 13, 5, kRoad);
}

void DrawIsland(gamefolder::WorldMapWriter& map, Screen s) {
  Rect(map, s, 0, 0, 19, 11, kSea);
  Rect(map, s, 6, 3, 13, 8, kGrass);
}

void DrawCastle(gamefolder::WorldMapWriter& map) {
  Rect(map, kCastle, 0, 0, 19, 11, kGrass);
  Rect(map, kCastle, 3, 1, 16, 10, kMountain);
  Rect(map, kCastle, 5, 3, 14, 8, kCastleFloor);
}

void DrawCave(gamefolder::WorldMapWriter& map) {
  map.FillScreen(kCave.x, kCave.y, kRock);
  Rect(map, kCave, 1, 1, kCaveWallColumn - 1, 10, kCaveFloor);
  Rect(map, kCave, kCaveWallColumn + 1, 1, 18, 10, kCaveFloor);
  map.SetTile(kCave.x, kCave.y, kCaveWallColumn, kCaveDoorRow, kCaveFloor);
  map.SetTile(kCave.x, kCave.y, 2, 11, kStairs);
  // A few pillars of rock.
  for (const auto& [tx, ty] : {std::pair{4, 4}, std::pair{4, 7}, std::pair{12, 6}, std::pair{15, 6}}) {
    map.SetTile(kCave.x, kCave.y, tx, ty, kRock);
  }
}

gamefolder::WorldMapWriter DemoMap() {
  gamefolder::WorldMapWriter map(kSea);
  for (int sy = 0; sy < kWorldScreens; ++sy) {
    for (int sx = 0; sx < kWorldScreens; ++sx) {
      for (int ty = 0; ty < 12; ++ty) {
        for (int tx = 0; tx < 20; ++tx) {
          std::uint8_t tile = (tx + ty + sx + sy) % 5 == 0 ? kMeadow : kGrass;
          if ((tx * 7 + ty * 13 + sx * 5 + sy * 11) % 23 == 0) tile = kWoods;
          if (sx >= 5 || (sx == 4 && tx >= 14)) tile = kSea;  // the eastern sea
          map.SetTile(sx, sy, tx, ty, tile);
        }
      }
    }
  }
  DrawVillage(map);
  // East of the village: an open field where the street ends.
  Rect(map, kEastField, 0, 2, 17, 9, kGrass);
  Rect(map, kEastField, 0, 8, 13, 8, kRoad);
  DrawCaveHill(map);
  DrawPort(map);
  DrawIsland(map, kAirshipIsland);
  DrawIsland(map, kWizardIsland);
  DrawCastle(map);
  DrawCave(map);
  return map;
}

Script Say(const char* utf8) { return std::move(Script().Message(SjisText(utf8))); }

EventPage Page(gamefolder::PageHeader header, Script script) { return {header, std::move(script)}; }
EventPage Blank() { return {BlankPage(), Script()}; }

std::array<EventPage, 4> OnePage(gamefolder::PageHeader home, Script script) {
  return {{Page(home, std::move(script)), Blank(), Blank(), Blank()}};
}
std::array<EventPage, 4> TwoPages(EventPage first, EventPage second) {
  return {{std::move(first), std::move(second), Blank(), Blank()}};
}

// A chest on `screen` that gives `item` and sets `openedFlag` once, and is
// empty afterwards.
std::array<EventPage, 4> Chest(Screen s, int tx, int ty, std::uint8_t item, std::uint8_t openedFlag,
                               const char* found) {
  const std::uint8_t look = s.x == kCave.x && s.y == kCave.y ? picture::kCaveChest : picture::kChest;
  return TwoPages(Page(HomePage(s.x, s.y, tx, ty, look),
                       Script()
                           .Item(item, true)
                           .Flag(openedFlag, true)
                           .Sound(100 + effect::kTreasure)
                           .Message(SjisText(found))
                           .End()),
                  Page(ConditionPage({.flag = openedFlag}, look),
                       Script().Message(SjisText("宝箱は空っぽだ。")).End()));
}

// An invisible tile that changes the tune once when the hero crosses it:
// `entering` true plays the village's tune where the field's played.
std::array<EventPage, 4> TuneSwitch(Screen s, int tx, int ty, bool entering) {
  Script change = Script().Sound(entering ? tune::kVillage : tune::kField).Flag(flag::kOutside, !entering).End();
  Script nothing = Script().End();
  const gamefolder::PageHeader home = HomePage(s.x, s.y, tx, ty, picture::kNothing, 0, kTouch);
  const gamefolder::PageHeader outside = ConditionPage({.flag = flag::kOutside}, picture::kNothing, 0, kTouch);
  return entering ? TwoPages(Page(home, std::move(nothing)), Page(outside, std::move(change)))
                  : TwoPages(Page(home, std::move(change)), Page(outside, std::move(nothing)));
}

void VillageEvents(EventFileBuilder& file) {
  // A greeting that starts by itself once, then never again.
  file.Event(TwoPages(
      Page(HomePage(0, 0, 0, 11, picture::kNothing, 0, kAutomatic),
           Say("デモの村へようこそ！#十字キーで歩き、決定キーで#話しかけたり調べたりできます。")
               .Message(SjisText("キャンセルキーでメニューを開くと、#手に入れた武器の装備や#ゲームの保存ができます。"))
               .Flag(flag::kGreeted, true)
               .End()),
      Page(ConditionPage({.flag = flag::kGreeted}, picture::kNothing), Script().End())));
  // A villager who wanders about.
  file.Event(OnePage(HomePage(0, 0, 6, 4, picture::kVillager, kRandomWalk),
                     Say("東の山のふもとに#洞窟があるそうだ。#長老さまが困っていなさった。").End()));
  file.Event(Chest(kVillage, 14, 3, item::kHerb, flag::kVillageChest, "宝箱を開けた！#薬草を手に入れた！"));
  // The innkeeper, whose inn is also where the party returns to; the
  // shopkeeper, who buys back what the party carries.
  file.Event(OnePage(HomePage(0, 0, 4, 7, picture::kInnkeeper),
                     Say("旅人の宿へようこそ。")
                         .Inn(10)
                         .ReturnPoint(kVillage.x, kVillage.y, 4, 8)
                         .End()));
  file.Event(OnePage(HomePage(0, 0, 15, 7, picture::kShopkeeper),
                     Say("いらっしゃい！#薬も武器も防具もそろってるよ。")
                         .Shop(item::kHerb, item::kCopperSword, item::kLeatherArmour, item::kWoodenShield)
                         .Message(SjisText("まいどあり！"))
                         .End()));
  // A guard who patrols and asks a question.
  file.Event(OnePage(HomePage(0, 0, 10, 9, picture::kGuard, kPatrol),
                     Say("旅の者か？")
                         .Choice()
                         .Message(SjisText("東の森には魔物が出る。#気をつけて行くがいい。"))
                         .End()
                         .Message(SjisText("ならば村でゆっくり休め。"))
                         .End()));
  // Where the village is left and entered, the tune changes.
  file.Event(TuneSwitch(kVillage, 18, 8, true));
  file.Event(TuneSwitch(kVillage, 10, 10, true));
}

void FieldEvents(EventFileBuilder& file) {
  file.Event(TuneSwitch(kEastField, 0, 8, false));
  file.Event(TuneSwitch(kSouthField, 10, 0, false));
  // A wizard who sends the party to the island in the eastern sea.
  file.Event(OnePage(HomePage(kEastField.x, kEastField.y, 4, 6, picture::kWizard),
                     Say("東の海に浮かぶ島へ#送ってあげよう。行くかね？")
                         .Choice()
                         .Sound(100 + effect::kWarp)
                         .Teleport(kWizardIsland.x, kWizardIsland.y, 9, 7)
                         .Message(SjisText("……島に着いた。"))
                         .End()
                         .Message(SjisText("気が向いたら、また来なさい。"))
                         .End()));
  // The elder takes the hero for a short walk up the field and asks for
  // help; the answer decides whether Mira joins now.
  file.Event(TwoPages(
      Page(HomePage(kEastField.x, kEastField.y, 12, 8, picture::kElder),
           Say("少し歩こうかの。ついて来なさい。")
               .EventDirection('4')
               .EventDirection('4')
               .HeroDirection('4')
               .HeroDirection('4')
               .EventDirection('3')
               .HeroDirection('1')
               .Message(SjisText("東の山の洞窟に魔物が住みつき、#封印の剣が奪われてしもうた。#取り戻してくれんか？"))
               .Choice()
               .Message(SjisText("おお、ありがたい！#孫娘のミラを連れて行きなさい。"))
               .Member(member::kMira, true)
               .Flag(flag::kQuestTaken, true)
               .Message(SjisText("ミラが仲間になった！"))
               .End()
               .Message(SjisText("そうか……#気が変わったら、また来なさい。"))
               .End()),
      Page(ConditionPage({.flag = flag::kQuestTaken}, picture::kElder),
           Say("洞窟の奥の扉は、洞窟で#見つかる鍵で開くはずじゃ。").End())));
  // A knight who waits for a fight until he is beaten, and pays for it.
  file.Event(TwoPages(Page(HomePage(kEastField.x, kEastField.y, 16, 6, picture::kKnight),
                           Say("腕試しだ！かかってこい！")
                               .Effect('7')
                               .Battle(group::kKnight)
                               .Message(SjisText("ぐっ……見事だ。#この指輪を持っていけ。"))
                               .Item(item::kWindRing, true)
                               .Flag(flag::kKnightBeaten, true)
                               .Effect('9')
                               .End()),
                      Page(ConditionPage({.flag = flag::kKnightBeaten}, picture::kNothing), Script().End())));
  // The cave's mouth: stepping in takes the party inside.
  file.Event(OnePage(HomePage(kCaveHill.x, kCaveHill.y, 10, 3, picture::kNothing, 0, kTouch),
                     Script().Sound(tune::kCave).Teleport(kCave.x, kCave.y, 2, 10).End()));
  // The sailor at the pier sails once the sealed sword is back, and joins.
  file.Event({{Page(HomePage(kPort.x, kPort.y, 12, 5, picture::kLina),
                    Say("船を出したいって？#魔物が多くて、今は出せないよ。#洞窟の封印の剣でもあれば別だけどね。")
                        .End()),
               Page(ConditionPage({.flag = flag::kSwordFound}, picture::kLina),
                    Say("それは封印の剣！#よし、あたしが船を出そう。#一緒に連れてって！")
                        .Member(member::kLina, true)
                        .Flag(flag::kLinaJoined, true)
                        .Message(SjisText("リナが仲間になった！"))
                        .End()),
               Page(ConditionPage({.flag = flag::kLinaJoined}, picture::kNothing), Script().End()),
               Blank()}});
  // The island the ship reaches: a hermit with a shop, a chest, the airship.
  file.Event(OnePage(HomePage(kAirshipIsland.x, kAirshipIsland.y, 8, 5, picture::kHermit),
                     Say("よく来たのう。#長旅で疲れたじゃろう、#ゆっくり休んでいきなさい。")
                         .Hp(32767)
                         .Mp(32767)
                         .Message(SjisText("皆の体力が回復した！"))
                         .Message(SjisText("その飛行船なら、山に囲まれた#南西の魔王の城へも行けるぞ。"))
                         .Message(SjisText("品物を見ていくかね？"))
                         .Shop(item::kMagicWater, item::kAntidote, item::kNumbingCure, item::kFireScroll)
                         .End()));
  file.Event(Chest(kAirshipIsland, 12, 4, item::kStarShard, flag::kIslandChest,
                   "宝箱を開けた！#星のかけらを手に入れた！"));
  // On the wizard's island: his apprentice sends the party home.
  file.Event(OnePage(HomePage(kWizardIsland.x, kWizardIsland.y, 10, 5, picture::kApprentice),
                     Say("村へ帰りますか？")
                         .Choice()
                         .Sound(100 + effect::kWarp)
                         .Teleport(kEastField.x, kEastField.y, 4, 7)
                         .End()
                         .Message(SjisText("ゆっくりしていってくださいね。"))
                         .End()));
  // The demon king: giving in ends the game in darkness; fighting him and
  // winning ends it in peace. Either way the game returns to the title.
  file.Event(OnePage(HomePage(kCastle.x, kCastle.y, 9, 5, picture::kDemonKing),
                     Script()
                         .Sound(tune::kCave)
                         .Message(SjisText("よくぞ来た、勇者よ。#わしの仲間になれば、#世界の半分をくれてやろう。どうだ？"))
                         .Choice()
                         .Message(SjisText("ふはは、素直でよろしい。#では永遠の闇に眠るがよい……"))
                         .Effect('5')
                         .Message(SjisText("こうして世界は闇に包まれた。#――おしまい――"))
                         .Ending()
                         .End()
                         .Message(SjisText("愚か者め！#ならば力ずくで奪うまでだ！"))
                         .Effect('7')
                         .Battle(group::kDemonKing)
                         .Message(SjisText("ぐ、ぐわああっ……！"))
                         .Effect('0')
                         .Effect('9')
                         .Sound(tune::kEnding)
                         .Message(SjisText("魔王は倒れ、#世界に平和が戻った。"))
                         .Message(SjisText("村へ帰ると、#皆が笑顔で迎えてくれた。"))
                         .Message(SjisText("――おしまい――#遊んでくれてありがとう！"))
                         .Ending()
                         .End()));
}

void CaveEvents(EventFileBuilder& file) {
  // The way out, back to the foot of the mountain.
  file.Event(OnePage(HomePage(kCave.x, kCave.y, 2, 11, picture::kNothing, 0, kTouch),
                     Script().Sound(tune::kField).Flag(flag::kOutside, true).Teleport(kCaveHill.x, kCaveHill.y, 10, 4).End()));
  file.Event(Chest(kCave, 6, 2, item::kCaveKey, flag::kKeyChest, "宝箱を開けた！#洞窟の鍵を手に入れた！"));
  // The door opens by itself when the party walks into it with the key.
  file.Event(TwoPages(Page(HomePage(kCave.x, kCave.y, kCaveWallColumn, kCaveDoorRow, picture::kLockedDoor),
                           Say("扉には鍵がかかっている。").End()),
                      Page(ConditionPage({.item = item::kCaveKey}, picture::kLockedDoor),
                           Say("鍵が合いそうだ。#このまま進めば開くだろう。").End())));
  // Behind the door: a warrior the monsters locked in, and two chests.
  file.Event(TwoPages(Page(HomePage(kCave.x, kCave.y, 14, 5, picture::kGord),
                           Say("助かった！#魔物に閉じ込められていたんだ。#俺はゴルド。一緒に行かせてくれ！")
                               .Member(member::kGord, true)
                               .Flag(flag::kGordJoined, true)
                               .Message(SjisText("ゴルドが仲間になった！"))
                               .End()),
                      Page(ConditionPage({.flag = flag::kGordJoined}, picture::kNothing), Script().End())));
  file.Event(Chest(kCave, 16, 2, item::kSealedSword, flag::kSwordFound,
                   "宝箱を開けた！#封印の剣を手に入れた！#勇者だけが装備できる剣だ。"));
  file.Event(Chest(kCave, 17, 9, item::kLeatherCap, flag::kCapChest, "宝箱を開けた！#皮の帽子を手に入れた！"));
}

gamefolder::Bytes Finish(EventFileBuilder& file) {
  file.Raw(gamefolder::Bytes(4, ':'));  // the reader leaves the last four bytes unexamined
  return file.bytes();
}

}  // namespace

void WriteDemoWorld(const std::string& folder) {
  DemoMap().Write(folder);
  EventFileBuilder home, cave;
  VillageEvents(home);
  FieldEvents(home);
  CaveEvents(cave);
  for (int n = 0; n < 16; ++n) {
    gamefolder::Bytes bytes;
    if (n == 0) bytes = Finish(home);
    if (n == 1) bytes = Finish(cave);
    gamefolder::WriteFile(gamefolder::Join(folder, gamefolder::EventFileName(n)), bytes);
  }
}

}  // namespace demo
