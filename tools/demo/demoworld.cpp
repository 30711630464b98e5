#include "tools/demo/demoworld.h"

#include <utility>

#include "tools/gamefolder/events.h"
#include "tools/gamefolder/maps.h"
#include "tools/gamefolder/sjistext.h"

namespace demo {

namespace {

using gamefolder::BlankPage;
using gamefolder::ConditionPage;
using gamefolder::EventFileBuilder;
using gamefolder::HomePage;
using gamefolder::Script;

constexpr std::uint8_t kGrass = 0, kMeadow = 2, kWoods = 1, kSea = 3, kHouse = 18, kRoad = 25;
constexpr int kWorldScreens = 8;  // world-size byte 0
struct Screen {
  int x, y;
};
constexpr Screen kIsland{6, 3};
constexpr Screen kEastField{1, 0};  // east of the village, along its street
// Character pictures of the people (see demopeople.h).
constexpr std::uint8_t kElder = 7, kWizard = 8, kApprentice = 9, kKnight = 10;

gamefolder::WorldMapWriter DemoMap() {
  gamefolder::WorldMapWriter map(kSea);
  for (int sy = 0; sy < kWorldScreens; ++sy) {
    for (int sx = 0; sx < kWorldScreens; ++sx) {
      for (int ty = 0; ty < 12; ++ty) {
        for (int tx = 0; tx < 20; ++tx) {
          std::uint8_t tile = (tx + ty + sx + sy) % 5 == 0 ? kMeadow : kGrass;
          if ((tx * 7 + ty * 13 + sx * 5 + sy * 11) % 23 == 0) tile = kWoods;
          if (sx >= 5 || (sx == 4 && tx >= 14)) tile = kSea;  // the eastern sea
          if (sx == kIsland.x && sy == kIsland.y && tx >= 6 && tx <= 13 && ty >= 3 && ty <= 8) tile = kGrass;  // an island
          map.SetTile(sx, sy, tx, ty, tile);
        }
      }
    }
  }
  // The village: woods along the top, open ground around the people.
  for (int tx = 0; tx < 20; ++tx) map.SetTile(0, 0, tx, 0, kWoods);
  for (int ty = 2; ty < 10; ++ty)
    for (int tx = 3; tx < 17; ++tx) map.SetTile(0, 0, tx, ty, kGrass);
  // Houses behind the inn and the shop and along the top; a street across and out to the south.
  for (const auto& [tx, ty] : {std::pair{4, 6}, std::pair{15, 6}, std::pair{7, 3}, std::pair{11, 3}}) {
    map.SetTile(0, 0, tx, ty, kHouse);
  }
  for (int tx = 3; tx < 20; ++tx) map.SetTile(0, 0, tx, 8, kRoad);
  for (int ty = 9; ty < 12; ++ty) map.SetTile(0, 0, 10, ty, kRoad);
  // East of the village: an open field where the street ends.
  for (int ty = 2; ty < 10; ++ty)
    for (int tx = 0; tx < 18; ++tx) map.SetTile(kEastField.x, kEastField.y, tx, ty, kGrass);
  for (int tx = 0; tx < 14; ++tx) map.SetTile(kEastField.x, kEastField.y, tx, 8, kRoad);
  return map;
}

std::array<gamefolder::EventPage, 4> OnePage(gamefolder::PageHeader home, Script script) {
  return {{{home, std::move(script)}, {BlankPage(), Script()}, {BlankPage(), Script()}, {BlankPage(), Script()}}};
}

gamefolder::Bytes VillageEvents() {
  using gamefolder::SjisText;
  EventFileBuilder file;
  // A greeting that starts by itself once, then never again (flag 1).
  file.Event({{{HomePage(0, 0, 0, 11, 99, 0, 2),
                Script().Message(SjisText("デモの村へようこそ！#十字キーで歩き、決定キーで#話しかけたり調べたりできます。")).Flag(1, true).End()},
               {ConditionPage({.flag = 1}, 99), Script().End()},
               {BlankPage(), Script()},
               {BlankPage(), Script()}}});
  // A villager who wanders about.
  file.Event(OnePage(HomePage(0, 0, 6, 4, 1, 1),
                     Script().Message(SjisText("東の海の向こうに#小さな島があるそうだ。")).End()));
  // A chest: an item and flag 0 the first time, empty afterwards.
  file.Event({{{HomePage(0, 0, 14, 3, 70),
                Script().Item(1, true).Flag(0, true).Message(SjisText("宝箱を開けた！")).End()},
               {ConditionPage({.flag = 0}, 70), Script().Message(SjisText("宝箱は空っぽだ。")).End()},
               {BlankPage(), Script()},
               {BlankPage(), Script()}}});
  // The innkeeper and the shopkeeper, who buys back what the party carries.
  file.Event(OnePage(HomePage(0, 0, 4, 7, 2),
                     Script().Message(SjisText("旅人の宿へようこそ。")).Inn(10).End()));
  file.Event(OnePage(HomePage(0, 0, 15, 7, 3),
                     Script()
                         .Message(SjisText("いらっしゃい！#薬も武器も防具もそろってるよ。"))
                         .Shop(1, 2, 3, 128)
                         .Message(SjisText("まいどあり！"))
                         .End()));
  // A guard who patrols and asks a question.
  file.Event(OnePage(HomePage(0, 0, 10, 9, 4, 2),
                     Script()
                         .Message(SjisText("旅の者か？"))
                         .Choice()
                         .Message(SjisText("気をつけて行くがいい。"))
                         .End()
                         .Message(SjisText("ならば村でゆっくり休め。"))
                         .End()));
  // A wizard who sends the party to the island in the eastern sea.
  file.Event(OnePage(HomePage(kEastField.x, kEastField.y, 4, 6, kWizard),
                     Script()
                         .Message(SjisText("東の海に浮かぶ島へ#送ってあげよう。行くかね？"))
                         .Choice()
                         .Teleport(kIsland.x, kIsland.y, 9, 7)
                         .Message(SjisText("……島に着いた。"))
                         .End()
                         .Message(SjisText("気が向いたら、また来なさい。"))
                         .End()));
  // The elder takes the hero for a short walk up the field.
  file.Event(OnePage(HomePage(kEastField.x, kEastField.y, 12, 8, kElder),
                     Script()
                         .Message(SjisText("少し歩こうかの。ついて来なさい。"))
                         .EventDirection('4')
                         .EventDirection('4')
                         .HeroDirection('4')
                         .HeroDirection('4')
                         .EventDirection('2')
                         .Message(SjisText("ふう、いい運動になった。"))
                         .End()));
  // A knight who waits for a fight until he is beaten (flag 2).
  file.Event({{{HomePage(kEastField.x, kEastField.y, 16, 6, kKnight),
                Script()
                    .Message(SjisText("この村の宝は渡さんぞ！"))
                    .Effect('7')
                    .Battle(2)
                    .Message(SjisText("ぐっ……見事だ。"))
                    .Flag(2, true)
                    .Effect('9')
                    .End()},
               {ConditionPage({.flag = 2}, 99), Script().End()},
               {BlankPage(), Script()},
               {BlankPage(), Script()}}});
  // On the island: the wizard's apprentice sends the party home.
  file.Event(OnePage(HomePage(kIsland.x, kIsland.y, 10, 5, kApprentice),
                     Script()
                         .Message(SjisText("村へ帰りますか？"))
                         .Choice()
                         .Teleport(kEastField.x, kEastField.y, 4, 7)
                         .End()
                         .Message(SjisText("ゆっくりしていってくださいね。"))
                         .End()));
  file.Raw(gamefolder::Bytes(4, ':'));  // the reader leaves the last four bytes unexamined
  return file.bytes();
}

}  // namespace

void WriteDemoWorld(const std::string& folder) {
  DemoMap().Write(folder);
  for (int n = 0; n < 16; ++n) {
    gamefolder::WriteFile(gamefolder::Join(folder, gamefolder::EventFileName(n)),
                          n == 0 ? VillageEvents() : gamefolder::Bytes());
  }
}

}  // namespace demo
