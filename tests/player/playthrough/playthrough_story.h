// The bundled demo game's story as a player plays it from the title to both
// endings: each step is one stretch of the story, and each checkpoint asserts
// what the player would see there (the screen, who travels, gold, flags,
// items, how the battles went).
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "player/game/gamewindows.h"
#include "player/game/menu/commandtask.h"
#include "player/game/menu/equiptask.h"
#include "player/game/menu/saveloadtask.h"
#include "player/game/records/eventflags.h"
#include "player/game/records/item.h"
#include "player/game/records/player.h"
#include "player/game/script/shoptask.h"
#include "player/game/titletask.h"
#include "player/music/music.h"
#include "player/platform/presenter.h"
#include "player/playthrough/playthrough_driver.h"

namespace vn::testing {
namespace item = demo::item;
namespace flag = demo::flag;
namespace member = demo::member;

constexpr int kUp = 0, kRight = 1, kDown = 2;

class PlaythroughStory : public PlaythroughDriver {
 protected:
  // `observer` sees every frame presented from the opening of the game on;
  // with `drawEverything` the display draws as if it knew nothing of what
  // changed.
  // `reshapeFolder` may change the game folder before the game opens it.
  explicit PlaythroughStory(bool drawEverything = false,
                            std::function<void(const PresentedFrame&)> observer = {},
                            const std::function<void(const std::string&)>& reshapeFolder = {}) {
    GraphicControl->Display().SetDrawEverything(drawEverything);
    shown->SetObserver(std::move(observer));
    if (reshapeFolder) reshapeFolder(folder.Path());
    game->OpenGame(folder.Path());
  }
  ~PlaythroughStory() override { shown->SetObserver(nullptr); }

  static bool Has(std::uint8_t i) { return Belongings.FindItem(i) >= 0; }
  static bool Flag(std::uint8_t f) { return EventFlags[f] != 0; }
  static int LevelOf(std::uint8_t m) { return Players[m].Level; }

  // The title picture, then its menu.
  void AtTheTitle() {
    ASSERT_TRUE(Idle([this] { return Find<TVnTitleTask>() != nullptr; }));
    EXPECT_EQ(game->DisplayMode, kDisplayTitle);
    Tap(dik::kZ);
    ASSERT_TRUE(Idle([this] { return Find<TVnTitleSelectTask>() != nullptr; }));
    EXPECT_EQ(game->DisplayMode, kDisplayTitleMenu);
  }

  void NewGame() {
    AtTheTitle();
    Tap(dik::kZ);  // 最初から始める
    ASSERT_TRUE(Idle([this] { return Find<TVnMapTask>() != nullptr; }));
    EXPECT_EQ(game->DisplayMode, kDisplayMap);
    EXPECT_EQ(SoundControl->CurrentBgm, demo::tune::kVillage);
    // The greeting starts by itself.
    ASSERT_TRUE(Idle([this] { return RunningEvent() != nullptr; }));
    ReadToEnd();
    EXPECT_TRUE(Flag(flag::kGreeted));
    EXPECT_EQ(Party.MemberCount(), 1);
    EXPECT_EQ(Gold, 100);
  }

  void OpenTheVillageChest() {
    WalkTo({0, 0, 14, 4});
    Talk(kUp);
    EXPECT_TRUE(Has(item::kHerb));
    EXPECT_TRUE(Flag(flag::kVillageChest));
  }

  void TheElderAsksForHelpAndMiraJoins() {
    WalkTo({1, 0, 11, 8});
    EXPECT_EQ(SoundControl->CurrentBgm, demo::tune::kField) << "the field's tune outside the village";
    TalkTowards(kRight);
    Answer(true);
    ReadToEnd();
    EXPECT_TRUE(Flag(flag::kQuestTaken));
    EXPECT_TRUE(Party.IsMember(member::kMira));
  }

  void TheCaveKeyDoorGordAndTheSword() {
    WalkTo({2, 0, 10, 3});  // the cave's mouth takes the party in
    ASSERT_TRUE(Idle([this] { return OnMap() && OnScreen(8, 0); }));
    EXPECT_EQ(SoundControl->CurrentBgm, demo::tune::kCave);
    WalkTo({8, 0, 6, 3});
    Talk(kUp);
    EXPECT_TRUE(Has(item::kCaveKey));
    // The door opens as the party walks into it with the key.
    WalkTo({8, 0, 7, 5});
    Talk(kRight);  // "鍵が合いそうだ"
    WalkTo({8, 0, 9, 5});
    WalkTo({8, 0, 13, 5});
    Talk(kRight);
    EXPECT_TRUE(Party.IsMember(member::kGord));
    WalkTo({8, 0, 16, 3});
    Talk(kUp);
    EXPECT_TRUE(Has(item::kSealedSword));
    EXPECT_TRUE(Flag(flag::kSwordFound));
    WalkTo({8, 0, 17, 8});
    Talk(kDown);
    EXPECT_TRUE(Has(item::kLeatherCap));
    // Only the hero can draw the sword; the cap fits Mira.
    Equip(item::kSealedSword, member::kHero);
    EXPECT_EQ(Players[member::kHero].Weapon, item::kSealedSword);
    Equip(item::kLeatherCap, member::kMira);
    EXPECT_EQ(Players[member::kMira].Helmet, item::kLeatherCap);
    WalkTo({8, 0, 2, 11});  // the way out
    ASSERT_TRUE(Idle([this] { return OnMap() && OnScreen(2, 0); }));
  }

  void LinaJoinsAndTheShipSails() {
    WalkTo({4, 0, 11, 5});
    Talk(kRight);
    EXPECT_TRUE(Party.IsMember(member::kLina));
    EXPECT_EQ(Party.MemberCount(), 4);
    WalkTo({4, 0, 13, 5});
    Face(kRight);
    Tap(dik::kZ);  // board
    ASSERT_TRUE(Idle([this] { return OnMap() && Party.TravelMode == kByShip; }, 60));
    EXPECT_EQ(SoundControl->CurrentBgm, demo::tune::kShip);
  }

  void TheIslandAndTheAirship() {
    // By sea to beside the island, the last stretch heading for it.
    WalkTo({6, 1, 4, 5});
    WalkTo({6, 1, 5, 5});
    Tap(dik::kZ);  // ashore
    ASSERT_TRUE(Idle([this] { return OnMap() && Party.TravelMode == kOnFoot; }, 60));
    WalkTo({6, 1, 12, 5});
    Talk(kUp);
    EXPECT_TRUE(Has(item::kStarShard));
    // The hermit puts everyone back on their feet, then offers his goods.
    WalkTo({6, 1, 8, 6});
    TalkTowards(kUp);
    ReadUntil([this] { return EventWaitsOn<TVnShopMenuTask>(); });
    for (int m : Party.Members) {
      if (m == kNoMember) continue;
      const TVnPlayer& p = Players[static_cast<std::size_t>(m)];
      EXPECT_EQ(p.HP, p.GetMaxHP()) << "member " << m;
    }
    Tap(dik::kX);  // nothing today
    ASSERT_TRUE(Idle([this] { return OnMap(); }, 60));
    WalkTo({6, 1, 10, 6});
    Face(kDown);
    Tap(dik::kZ);
    ASSERT_TRUE(Idle([this] { return OnMap() && Party.TravelMode == kByAirship; }, 60));
    EXPECT_EQ(SoundControl->CurrentBgm, demo::tune::kAirship);
  }

  void LandBeforeTheDemonKing() {
    // Down in front of the demon king, the last stretch heading for him.
    WalkTo({3, 3, 9, 8});
    WalkTo({3, 3, 9, 7});
    Tap(dik::kZ);
    ASSERT_TRUE(Idle([this] { return OnMap() && Party.TravelMode == kOnFoot; }, 60));
    EXPECT_TRUE(HeroAt({3, 3, 9, 6}));
  }

  // Command menu → 装備 → 装備する → the item → the member.
  void Equip(std::uint8_t what, std::uint8_t who) {
    Tap(dik::kX);
    ASSERT_TRUE(Idle([this] { return Find<TVnCommandMenuTask>() != nullptr; }, 60));
    TapTimes(dik::kDown, 2);
    Tap(dik::kZ);
    ASSERT_TRUE(Idle([this] { return Find<TVnEquipMenuTask>() != nullptr; }, 60));
    Tap(dik::kZ);  // 装備する
    ASSERT_TRUE(Idle([this] { return Find<TVnEquipSelectTask>() != nullptr; }, 60));
    for (int i = 0; i < 10 && Windows().ItemWindow.CurrentIndex() != Belongings.FindItem(what); ++i) Tap(dik::kDown);
    ASSERT_EQ(Windows().ItemWindow.CurrentIndex(), Belongings.FindItem(what));
    Tap(dik::kZ);
    ASSERT_TRUE(Idle([this] { return Find<TVnEquipPlayerTask>() != nullptr; }, 60));
    for (int row = 0; row < 4 && Party.Members[static_cast<std::size_t>(row)] != who; ++row) Tap(dik::kDown);
    Tap(dik::kZ);
    for (int i = 0; i < 8 && !OnMap(); ++i) Tap(dik::kX);
    ASSERT_TRUE(Idle([this] { return OnMap(); }, 60));
  }

  // Command menu → システム → ゲームを保存する → slot 1, and back to the map.
  void SaveInSlotOne() {
    Tap(dik::kX);
    ASSERT_TRUE(Idle([this] { return Find<TVnCommandMenuTask>() != nullptr; }, 60));
    EXPECT_EQ(game->DisplayMode, kDisplayCommandMenu);
    TapTimes(dik::kDown, 5);
    Tap(dik::kZ);
    ASSERT_TRUE(Idle([this] { return Find<TVnSystemTask>() != nullptr; }, 60));
    Tap(dik::kZ);  // ゲームを保存する
    ASSERT_TRUE(Idle([this] { return Find<TVnSaveTask>() != nullptr; }, 60));
    Tap(dik::kZ);  // ＤＡＴＡ１
    const std::filesystem::path saved = std::filesystem::path(folder.Path()) / "SaveData.1";
    ASSERT_TRUE(std::filesystem::exists(saved));
    // The slot list shows the file's date: pinned, so that every run shows the same.
    using namespace std::chrono;
    std::filesystem::last_write_time(saved, file_clock::from_sys(sys_seconds{sys_days{year{2024} / 6 / 1}} + hours{12}));
    for (int i = 0; i < 6 && !OnMap(); ++i) Tap(dik::kX);
    ASSERT_TRUE(Idle([this] { return OnMap(); }, 60));
  }

  void LoadSlotOneFromTheTitle() {
    AtTheTitle();
    Tap(dik::kDown);
    Tap(dik::kZ);  // ゲームを読み込む
    Tap(dik::kZ);  // ＤＡＴＡ１
    ASSERT_TRUE(Idle([this] { return OnMap(); }, 120));
  }

  // The ending picture until a key, then the title again.
  // A player's press lasts several frames, so the key that closes the last
  // text is still down when the closing picture comes; it stays all the same.
  void TheEndingAndBackToTheTitle(std::optional<int> tune = std::nullopt) {
    constexpr int kPressFrames = 5;
    ReadUntil([this] { return Find<TVnEndTask>() != nullptr; }, kPressFrames);
    for (int i = 0; i < kPressFrames; ++i) Frame({dik::kZ});
    ASSERT_NE(Find<TVnEndTask>(), nullptr) << "the closing picture went at once";
    EXPECT_EQ(game->DisplayMode, kDisplayEnding);
    if (tune) {
      EXPECT_EQ(SoundControl->CurrentBgm, *tune);
    }
    Tap(dik::kZ);
    ASSERT_TRUE(Idle([this] { return Find<TVnTitleTask>() != nullptr; }, 600));
  }

 public:
  // Both endings from a new game, checking what a player would see at every
  // checkpoint.
  void PlayFromTheTitleThroughBothEndings() {
    NewGame();
    OpenTheVillageChest();
    TheElderAsksForHelpAndMiraJoins();
    TheCaveKeyDoorGordAndTheSword();
    LinaJoinsAndTheShipSails();
    TheIslandAndTheAirship();
    LandBeforeTheDemonKing();
    // Every encounter on the way was won, and they were enough to carry the
    // ones who started alone above their first levels.
    EXPECT_GE(fights.size(), 3u);
    EXPECT_EQ(Wins(), static_cast<int>(fights.size()));
    EXPECT_GE(LevelOf(member::kHero), 3);
    EXPECT_GT(Gold, 100);
    SaveInSlotOne();

    // Giving in: the dark ending, and the title.
    TalkTowards(kUp);
    Answer(true);
    EXPECT_EQ(SoundControl->CurrentBgm, demo::tune::kCave) << "his hall's tune";
    TheEndingAndBackToTheTitle();

    // The saved game from the title: the party as it stood before him.
    LoadSlotOneFromTheTitle();
    EXPECT_TRUE(HeroAt({3, 3, 9, 6}));
    EXPECT_EQ(Party.MemberCount(), 4);
    EXPECT_EQ(Players[member::kHero].Weapon, item::kSealedSword);
    EXPECT_TRUE(Flag(flag::kLinaJoined));

    // Refusing him: the fight, which the party wins with the sword, and the
    // peaceful ending.
    const std::size_t before = fights.size();
    lastEventGroup = demo::group::kDemonKing;
    TalkTowards(kUp);
    Answer(false);
    TheEndingAndBackToTheTitle(demo::tune::kEnding);
    ASSERT_EQ(fights.size(), before + 1);
    EXPECT_EQ(fights.back().group, demo::group::kDemonKing);
    EXPECT_EQ(fights.back().outcome, Outcome::Won);
    // The title starts a new game from the beginning.
    EXPECT_EQ(Party.MemberCount(), 1);
    EXPECT_EQ(game->DisplayMode, kDisplayTitle);
  }
};

}  // namespace vn::testing
