// Inns and shops as a player meets them: the questions, the lists, the
// answers in the message window, and what gold, the inventory and the party
// look like afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/game/gameswitches.h"
#include "player/game/menu/hintline.h"
#include "player/game/records/item.h"
#include "player/game/records/party.h"
#include "player/game/records/player.h"
#include "player/game/script/eventscript_fixture.h"
#include "player/game/script/inntask.h"
#include "player/game/script/selltask.h"
#include "player/game/script/shoptask.h"
#include "player/music/music.h"

namespace vn::testing {
namespace {

using gamefolder::Script;
using Lines_ = std::vector<std::string>;

// The leader starts with neither HP nor MP, so full values afterwards show that a night was spent
// and zeros show that it was not. Tests open the question with Ask, then answer it or break it
// off. The flag that the script sets behind the inn tells whether the event went on.
class InnTest : public EventScriptTest {
 protected:
  InnTest() {
    TVnPlayer& hero = Leader();
    hero.SetHP(0);
    hero.SetMP(0);
    // Two different tunes are played so that a return to 5 can be told from a return to the one
    // before it.
    SoundControl->PlayBgm(3);
    SoundControl->PlayBgm(5);  // the tune the inn interrupts
  }
  TVnPlayer& Leader() { return Players[static_cast<std::size_t>(Party.Members[0])]; }
  // Starts an inn of `price` and waits for its question.
  void Ask(int price) {
    // The flag instruction stands after the inn, so the event sets it only once it has got past
    // the inn.
    Start(Script().Inn(static_cast<std::uint16_t>(price)).Flag(1, true).End());
    FrameUntil([&] { return Sub<TVnInnTask>() != nullptr; });
    // A failed ASSERT leaves only this helper; the calling test still runs on, without a question
    // to answer.
    ASSERT_NE(Sub<TVnInnTask>(), nullptr);
  }
};

TEST_F(InnTest, AStayHealsEveryoneTakesThePriceAndLastsItsTime) {
  Gold = 10;
  Ask(10);
  EXPECT_EQ(Lines(), (Lines_{"", "宿泊料金は10 です。泊まりますか？"}));
  EXPECT_TRUE(Windows().MessageWindow.Visible());
  EXPECT_TRUE(Windows().YesNoWindow.Visible());
  EXPECT_FALSE(Windows().YesNoWindow.Cancelable);

  Frame({dik::kReturn});
  EXPECT_FALSE(Windows().YesNoWindow.Visible()) << "the answer's frame is drawn without the question";
  EXPECT_FALSE(Windows().MessageWindow.Visible());
  EXPECT_EQ(Gold, 10) << "nothing before the task ends";
  // The clock is read after the answering frame, so the whole night of at least 3600 must pass
  // inside the single Frame below. Healing, payment and the return of the old tune are all
  // expected from that same call.
  const std::uint32_t before = clock.Now();
  Frame();
  EXPECT_GE(clock.Now() - before, 3600u);
  EXPECT_EQ(Leader().HP, Leader().GetMaxHP()) << "the fallen revived";
  EXPECT_EQ(Leader().MP, Leader().GetMaxMP());
  EXPECT_EQ(Gold, 0);
  EXPECT_EQ(SoundControl->CurrentBgm, 5) << "the tune before the inn's plays again";
  RunOut();
  EXPECT_EQ(EventFlags[1], 1);
}

TEST_F(InnTest, TooLittleGoldOrNoChangesNothing) {
  // With a price of 10, 9 gold is one short: even a yes is refused, and the refusal replaces the
  // question. A plain no leaves the question's text in place.
  struct Case {
    const char* name;
    int gold;
    bool yes;
    Lines_ lines;  // once the question is answered
  };
  const Case cases[] = {
      {"too little gold", 9, true, {"お金が足りません。"}},
      {"no", 100, false, {"", "宿泊料金は10 です。泊まりますか？"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Gold = c.gold;
    Ask(10);
    Answer(c.yes);
    Frame();
    EXPECT_EQ(Lines(), c.lines);
    RunOut();
    EXPECT_EQ(Gold, c.gold);
    EXPECT_EQ(Leader().HP, 0);
    EXPECT_EQ(EventFlags[1], 1) << "the script goes on";
  }
}

TEST_F(InnTest, StopDuringTheQuestionSpendsNoNight) {
  Gold = 100;
  Ask(10);
  const std::uint32_t before = clock.Now();
  Frame({dik::kStop});
  EXPECT_TRUE(EventOver());
  // Less time than a night takes has passed, so the stop broke off the question instead of letting
  // the stay run to its end.
  EXPECT_LT(clock.Now() - before, 3600u);
  EXPECT_EQ(Gold, 100);
  EXPECT_EQ(Leader().HP, 0);
  EXPECT_FALSE(Windows().YesNoWindow.Visible() && Windows().MessageWindow.Visible());
}

TEST_F(InnTest, EveryWayOutOfTheQuestionTakesItsWindowsAlong) {
  // The quick load case below needs a saved game to go back to.
  game->QuickSave();
  struct Case {
    const char* name;
    std::uint8_t key;
  };
  // Function keys are given as an offset from the code of F1.
  for (const Case& c : {Case{"stop", dik::kStop}, Case{"quick load", dik::kF1 + fkey::kF7},
                      Case{"back to the title", dik::kF1 + fkey::kF9}}) {
    SCOPED_TRACE(c.name);
    // A quick load or the way to the title leaves the stack in another state than a stop does, so
    // each case starts from an empty one. Clearing deletes the old tasks, which is why the map
    // pointer must be set anew before Ask uses the event.
    game->TaskStack().Clear();
    game->SetDisplayMode(kDisplayMap);
    map = &game->TaskStack().Push<TVnMapTask>();
    Ask(10);
    Frame({c.key});
    EXPECT_EQ(Sub<TVnInnTask>(), nullptr);
    EXPECT_FALSE(Windows().YesNoWindow.Visible()) << "left over the next screen";
    EXPECT_FALSE(Windows().MessageWindow.Visible());
  }
}

class ShopTest : public EventScriptTest {
 protected:
  // In the goods of a shop, 128 marks a place without an item.
  static constexpr int kHerb = 1, kSword = 2, kStone = 4, kTrinket = 5;

  ShopTest() {
    // The stone's 0 makes it unsellable, while the trinket's odd 7 shows how halving rounds: it
    // sells for 3.
    ItemTable[kStone] = {Sjis("石ころ"), 0, kKindNone, 0, {}};
    ItemTable[kTrinket] = {Sjis("指輪"), 7, kKindNone, 0, {}};
    // With nothing carried at the start, the first item a test gains lands in slot 0, where the
    // counts are read.
    Belongings.ClearBelongings();
  }
  // Starts a shop and waits for its menu.
  void Open(const TVnShopGoods& goods) {
    Start(Script().Shop(goods[0], goods[1], goods[2], goods[3]).Flag(1, true).End());
    FrameUntil([&] { return Sub<TVnShopMenuTask>() != nullptr; });
    ASSERT_NE(Sub<TVnShopMenuTask>(), nullptr);
  }
  void OpenBuying(const TVnShopGoods& goods) {
    Open(goods);
    // The menu opens on buying, so a single decide is enough; selling is one line further down.
    Key();
    ASSERT_NE(Sub<TVnShopBuyTask>(), nullptr);
  }
  void OpenSelling() {
    Open({kHerb, 128, 128, 128});
    Frame({dik::kDown});
    Key();
    ASSERT_NE(Sub<TVnShopSellTask>(), nullptr);
  }
  // Lets a message pushed by the shop write itself.
  void Settle() {
    Frame();
    Frame();
  }
  // The price comes already padded to four columns, so 60 has two blanks before it and 8 has
  // three.
  static std::string Listed(const char* name, const char* price) { return std::string(name) + "  " + price; }
};

TEST_F(ShopTest, BuyingTranscript) {
  Gold = 100;
  // Empty places stand between the goods on purpose: the list must close the gaps, and its second
  // line must still buy the herb from the fourth place.
  OpenBuying({128, kSword, 128, kHerb});
  EXPECT_TRUE(Windows().GoldWindow.Visible());
  EXPECT_TRUE(Windows().ShopBuyWindow.Visible());
  EXPECT_EQ(Lines(), Lines_{});
  std::vector<std::string> listed;
  // Windows hold their text in Shift-JIS, so it is converted before it is compared with the
  // literals here.
  for (const std::string& l : Windows().ShopBuyWindow.Lines) listed.push_back(SjisToUtf8(l));
  EXPECT_EQ(listed, (Lines_{Listed("銅の剣", "  60"), Listed("薬草", "   8")})) << "only the goods there are";
  // Three units for each of the two goods and six more give a height of 12.
  EXPECT_EQ(Windows().ShopBuyWindow.Area.Bottom, Windows().ShopBuyWindow.Area.Top + 3 * 2 + 6);
  EXPECT_EQ(HintLine.ItemNo, kSword) << "the hint line follows the cursor";

  Frame({dik::kDown});
  Key();
  Settle();
  EXPECT_EQ(Lines(), (Lines_{"薬草を購入しました"})) << "the second line is the second listed good";
  EXPECT_EQ(Belongings.ItemIds[0], kHerb);
  EXPECT_EQ(Gold, 92);

  Frame({dik::kUp});
  Key();
  Settle();
  EXPECT_EQ(Lines(), (Lines_{"銅の剣を購入しました"}));
  EXPECT_EQ(Gold, 32);
  // The cursor is still on the sword, but the 32 gold left after 100 - 8 - 60 do not cover another
  // 60.
  Key();
  Settle();
  EXPECT_EQ(Lines(), (Lines_{"お金が足りません。"}));
  EXPECT_EQ(Gold, 32);

  Key(dik::kEscape);
  EXPECT_NE(Sub<TVnShopMenuTask>(), nullptr);
  EXPECT_EQ(Windows().ShopMenuWindow.Cursor, 0);
  EXPECT_EQ(HintLine.Mode, kHintNone);
  Key(dik::kEscape);
  RunOut();
  EXPECT_EQ(EventFlags[1], 1) << "the event goes on after the shop";
  for (TVnWindow* w : std::initializer_list<TVnWindow*>{&Windows().ShopMenuWindow, &Windows().ShopBuyWindow,
                                                        &Windows().GoldWindow, &Windows().MessageWindow}) {
    EXPECT_FALSE(w->Visible());
  }
}

TEST_F(ShopTest, HoldingShiftAndDecideBuysUntilTheGoldRunsOut) {
  Gold = 100;
  OpenBuying({kHerb, 128, 128, 128});
  // The keys are passed to each frame and so stay held down. Twelve herbs cost 96 of the 100 gold,
  // and the thirteenth is refused with 4 left; 60 frames leave room for all the purchases and
  // their messages.
  for (int i = 0; i < 60; ++i) Frame({dik::kLeftShift, dik::kReturn});
  EXPECT_EQ(Belongings.Counts[0], 12);
  EXPECT_EQ(Gold, 4);
  EXPECT_EQ(Lines(), (Lines_{"お金が足りません。"}));
}

TEST_F(ShopTest, CancellingWhileShiftAndDecideAreHeldBuysOnceMore) {
  Gold = 100;
  OpenBuying({kHerb, 128, 128, 128});
  // Held until the list takes its next step after the first purchase.
  for (int i = 0; i < 20 && (Belongings.Counts[0] == 0 || !Sub<TVnShopBuyTask>()); ++i) {
    Frame({dik::kLeftShift, dik::kReturn});
  }
  ASSERT_NE(Sub<TVnShopBuyTask>(), nullptr);
  const int bought = Belongings.Counts[0];
  ASSERT_GT(bought, 0);

  // Cancel joins the held keys in one step, and the purchase still goes through: after one herb
  // the count becomes 2 and the gold 100 - 16 = 84.
  Frame({dik::kLeftShift, dik::kReturn, dik::kEscape});
  EXPECT_EQ(Belongings.Counts[0], bought + 1) << "the held keys buy in the step that キャンセル ends";
  EXPECT_EQ(Gold, 100 - 8 * (bought + 1));

  FrameUntil([&] { return Sub<TVnShopMenuTask>() != nullptr; });
  EXPECT_NE(Sub<TVnShopMenuTask>(), nullptr) << "let go, the list closes";
  EXPECT_EQ(Belongings.Counts[0], bought + 1);
}

TEST_F(ShopTest, AFullInventoryBuysNothing) {
  Gold = 100;
  // Equal items share a slot and only raise its count, so distinct numbers are needed to fill
  // every slot. None of them is the herb's, which could otherwise join its own kind.
  for (int i = 0; i < kBelongingSlots; ++i) ASSERT_TRUE(Belongings.AddItem(10 + i));
  OpenBuying({kHerb, 128, 128, 128});
  Key();
  Settle();
  EXPECT_EQ(Lines(), (Lines_{"持物がいっぱいです。"}));
  EXPECT_EQ(Gold, 100);
}

TEST_F(ShopTest, AShopWithoutGoodsOpensNoList) {
  Open({128, 128, 128, 128});
  Key();
  EXPECT_NE(Sub<TVnShopMenuTask>(), nullptr);
  EXPECT_FALSE(Windows().ShopBuyWindow.Visible());
}

TEST_F(ShopTest, SellingTranscript) {
  Gold = 10;
  // The two trinkets share slot 0 with a count of 2, and the stone takes slot 1.
  Belongings.AddItem(kTrinket);
  Belongings.AddItem(kTrinket);
  Belongings.AddItem(kStone);
  OpenSelling();
  EXPECT_TRUE(Windows().ItemWindow.Visible());
  EXPECT_EQ(Windows().ItemWindow.Area, (CellRect{12, 21, 68, 39}));
  EXPECT_EQ(Windows().ItemWindow.RowsPerColumn, 5);
  EXPECT_EQ(SjisToUtf8(Windows().ItemWindow.GetItemText(0)), "指輪 × 2");

  Key();
  EXPECT_EQ(Lines(), (Lines_{"ひとつ3 になります。", "よろしいですか？"}));
  ASSERT_NE(Sub<TVnSellYesNoTask>(), nullptr);
  EXPECT_TRUE(Windows().YesNoWindow.Cancelable);
  Key();
  Settle();
  EXPECT_EQ(Lines(), (Lines_{"指輪を売りました"}));
  EXPECT_EQ(Gold, 13) << "half of 7, rounded down";
  EXPECT_EQ(Belongings.Counts[0], 1);
  EXPECT_EQ(SjisToUtf8(Windows().ItemWindow.GetItemText(0)), "指輪 × 1");

  // The unsellable is refused without a question.
  Frame({dik::kDown});
  Key();
  EXPECT_EQ(Lines(), (Lines_{"この品物は買い取れません。"}));
  EXPECT_NE(Sub<TVnShopSellTask>(), nullptr);
  // FindItem gives the slot, not a count: the stone is still in slot 1 behind the remaining
  // trinket.
  EXPECT_EQ(Belongings.FindItem(kStone), 1);

  // Back to the menu, then the shop ends.
  Key(dik::kEscape);
  EXPECT_NE(Sub<TVnShopMenuTask>(), nullptr);
  EXPECT_EQ(Windows().ShopMenuWindow.Cursor, 0);
  Key(dik::kEscape);
  RunOut();
  EXPECT_FALSE(Windows().ItemWindow.Visible());
  EXPECT_EQ(EventFlags[1], 1);
}

TEST_F(ShopTest, ASaleNotDecidedSellsNothing) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> keys;  // one a frame, after the question opens
  };
  const Case cases[] = {
      {"no", {dik::kDown, dik::kReturn}},
      {"cancel", {dik::kEscape}},
      {"stop", {dik::kStop}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Gold = 10;
    // A trinket left unsold by the previous case would otherwise raise the count in this one.
    Belongings.ClearBelongings();
    Belongings.AddItem(kTrinket);
    OpenSelling();
    Key();
    ASSERT_NE(Sub<TVnSellYesNoTask>(), nullptr);
    for (std::uint8_t k : c.keys) Frame({k});
    Frame();
    EXPECT_EQ(Sub<TVnSellYesNoTask>(), nullptr);
    EXPECT_EQ(Gold, 10);
    EXPECT_EQ(Belongings.FindItem(kTrinket), 0);
    EXPECT_FALSE(Windows().YesNoWindow.Visible());
    EXPECT_EQ(Lines(), Lines_{}) << "the offer is cleared";
    // Stop has already ended the event. After no or cancel the sell list is still open, so one
    // cancel closes it and a second closes the menu.
    if (!EventOver()) {
      Key(dik::kEscape);
      Key(dik::kEscape);
      RunOut();
    }
  }
}

TEST_F(ShopTest, GoldThatJustCoversThePriceBuys) {
  struct Case {
    int gold;
    Lines_ lines;
    int goldLeft;
    int herbs;
  };
  // The herb costs 8.
  const Case cases[] = {
      {8, {"薬草を購入しました"}, 0, 1},
      {7, {"お金が足りません。"}, 7, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gold);
    Gold = c.gold;
    Belongings.ClearBelongings();
    OpenBuying({kHerb, 128, 128, 128});
    Key();
    Settle();
    EXPECT_EQ(Lines(), c.lines);
    EXPECT_EQ(Gold, c.goldLeft);
    // The count is read only when a herb is found; the inventory was just emptied, so the herb can
    // only be in slot 0.
    EXPECT_EQ(Belongings.FindItem(kHerb) >= 0 ? Belongings.Counts[0] : 0, c.herbs);
    Key(dik::kEscape);
    Key(dik::kEscape);
    RunOut();
  }
}

TEST_F(InnTest, TheNightCuresPoisonAndParalysisOnlyWhereTheGameSaysSo) {
  for (const bool cure : {true, false}) {
    SCOPED_TRACE(cure ? "inn cures" : "inn does not cure");
    // The same stay runs under both settings: HP is filled either way, and only the two ailments
    // depend on the switch. Ailments, HP and gold are set again each round because the stay before
    // changed them.
    GameSwitches.InnCure = cure;
    TVnPlayer& hero = Leader();
    hero.SetHP(1);
    hero.Poisoned = hero.Paralysed = true;
    Gold = 10;
    Ask(10);
    Answer(true);
    Frame();
    RunOut();
    EXPECT_EQ(hero.HP, hero.GetMaxHP());
    EXPECT_EQ(hero.Poisoned, !cure);
    EXPECT_EQ(hero.Paralysed, !cure);
  }
}

}  // namespace
}  // namespace vn::testing
