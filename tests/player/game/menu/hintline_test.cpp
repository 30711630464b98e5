/*
 * Tests the help and notices at the foot of the screen, both as HintLine's own text, marks and
 * notice number and as pixels on the back buffer. The Set calls choose what to show; DrawHint then
 * paints it according to the time, the display mode and the help option. Most tests call these
 * directly, while the function key test runs whole frames so that key presses and the clock take
 * part. HintLine and the game state are global, so they are reset both before and after a test.
 */
#include "player/game/menu/hintline.h"

#include <gtest/gtest.h>

#include "player/display/ddsurface.h"
#include "player/display/directdraw.h"
#include "player/game/game_fixture.h"
#include "player/game/gamestate.h"
#include "player/game/gameswitches.h"
#include "player/game/menu/saveslots.h"
#include "player/game/records/item.h"
#include "player/game/records/magic.h"
#include "player/game/records/party.h"
#include "player/game/records/player.h"
#include "player/platform/sjis.h"
#include "support/surfacepixels.h"
#include "tools/gamefolder/saves.h"

namespace vn::testing {
namespace {

// The DirectInput codes of F1 to F10 follow one another, so a key's distance from F1 is added to
// the code of F1.
constexpr std::uint8_t kF2 = dik::kF1 + fkey::kF2;
constexpr std::uint8_t kF3 = dik::kF1 + fkey::kF3;

// Sixteen bytes, as item names are stored.
std::string Name16(const char* utf8) {
  // The size is counted after the conversion, in Shift_JIS bytes: six full-width characters make
  // 12 and get four spaces. More than eight would be cut.
  std::string name = Sjis(utf8);
  name.resize(16, ' ');
  return name;
}

class HintLineTest : public GameTest {
 protected:
  void SetUp() override {
    HintLine.Reset();
    ResetGameState();
    game->OpenGame(folder.Path());
    ASSERT_TRUE(errors.empty());
    Item(10, "ロングソード", kKindWeapon, 40, {true, true, false});
    Item(11, "ショートソード", kKindWeapon, 25, {true, true, true});
    Item(12, "やくそう", kKindHpMedicine, 30, {});
    Item(13, "まほうのつえ", kKindMagic, 0x105, {});  // magic 5 in the low byte
    Item(14, "ほのおのつえ", kKindMagic, 20, {});
    Item(15, "なぞのいし", 13, 7, {});
    Item(16, "ぎんのかぎ", kKindKey, 1, {});
    MagicTable[0] = {"", 3, 25};
    MagicTable[7] = {"", 12, 0};
    MagicTable[20] = {"", 8, 120};
    for (std::size_t p = 0; p < 3; ++p) {
      Players[p].Graphic = 0;
      Players[p].Weapon = kNoItem;
    }
    Party.Members = {0, 1, 2, kNoMember};
  }
  void TearDown() override {
    HintLine.Reset();
    ResetGameState();
  }
  static void Item(int n, const char* name, int kind, int value, std::array<bool, 3> wearable) {
    TVnItem& item = ItemTable[static_cast<std::size_t>(n)];
    // The whole record is replaced, so nobody may wear the item until the loop below says so.
    item = TVnItem{Name16(name), 10, static_cast<std::uint8_t>(kind), value, {}};
    for (std::size_t p = 0; p < wearable.size(); ++p) item.Equippable[p] = wearable[p];
  }
  TVnDDSurface& Back() { return *GraphicControl->Display().BackBuffer(); }
  // Counts the pixels that are not colour 0, as the area less those that are. It relies on DrawAt
  // having cleared the buffer to 0.
  int Lit(TRect r) { return (r.right - r.left) * (r.bottom - r.top) - testsupport::CountPixels(Back(), r, 0); }
  void Draw(TVnDisplayMode displayMode = kDisplayCommandMenu, bool helpOn = true) { DrawAt(clock.Now(), displayMode, helpOn); }
  void DrawAt(std::uint32_t now, TVnDisplayMode displayMode = kDisplayCommandMenu, bool helpOn = true) {
    // Without this, pixels of an earlier draw would count as lit in this one.
    Back().Clear(0);
    HintLine.DrawHint(now, displayMode, helpOn);
  }
  std::vector<std::uint8_t> Pixels(TRect r) {
    std::vector<std::uint8_t> out;
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right; ++x) out.push_back(testsupport::PixelAt(Back(), x, y));
    }
    return out;
  }
};

TEST_F(HintLineTest, ItemTexts) {
  const struct {
    int item;
    std::string text;
  } cases[] = {
      {12, Name16("やくそう") + Sjis("　HP薬　強さ　  30")},
      {10, Name16("ロングソード") + Sjis("　武器　強さ　  40")},
      {13, Name16("まほうのつえ") + Sjis("　魔法　テレポート        ")},
      {14, Name16("ほのおのつえ") + Sjis("　魔法　個人にダメージＡ①　ポイント　 120")},
      {16, Name16("ぎんのかぎ") + Sjis("　鍵　　強さ　   1")},
      {15, Name16("なぞのいし")},  // a kind without a name
      {kNoItem, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    HintLine.SetItemHint(c.item);
    EXPECT_EQ(HintLine.Mode, kHintItem);
    EXPECT_EQ(HintLine.Text, c.text);
  }
}

TEST_F(HintLineTest, MagicTexts) {
  // The cost is right-aligned in two places and the points in four: 3 and 25 become " 3" and "
  // 25". Magic 7, with a power of 0, shows no points, and passing true leaves out the cost, as for
  // an item.
  EXPECT_EQ(MagicHintText(0, false), Sjis("個人のＨＰを回復①　魔法消費　 3　ポイント　  25"));
  EXPECT_EQ(MagicHintText(7, false), Sjis("毒、麻痺を回復    　魔法消費　12"));
  EXPECT_EQ(MagicHintText(20, true), Sjis("個人にダメージＡ①　ポイント　 120"));
  EXPECT_EQ(MagicHintText(32, false), "");
  for (int m = 0; m < kMagicCount; ++m) EXPECT_EQ(MagicHintText(m, true).substr(0, 18).size(), 18u);
  // With neither cost nor points, just the name is left, padded to 18 bytes.
  for (int m : {5, 13}) EXPECT_EQ(MagicHintText(m, true).size(), 18u) << m;

  HintLine.SetMagicHint(7);
  EXPECT_EQ(HintLine.Mode, kHintMagic);
  EXPECT_EQ(HintLine.Text, MagicHintText(7, false));
}

TEST_F(HintLineTest, EquipmentMarksCompareWithWhatEachMemberWears) {
  Players[0].Weapon = 10;  // wears it
  Players[1].Weapon = 11;  // weaker: 40 - 25
  // Player 2 may not wear it.
  HintLine.SetItemHint(10);
  EXPECT_EQ(HintLine.Marks[0], kWearsIt);
  EXPECT_EQ(HintLine.Marks[1], 15);
  EXPECT_EQ(HintLine.Marks[2], kCannotWear);

  HintLine.SetItemHint(11);
  // A mark is the hinted item's value less that of the piece worn, here 25 - 40.
  EXPECT_EQ(HintLine.Marks[0], -15);
  EXPECT_EQ(HintLine.Marks[1], kWearsIt);
  EXPECT_EQ(HintLine.Marks[2], 25);  // nothing worn counts as 0

  // The same item again keeps the marks although the equipment changed.
  Players[1].Weapon = kNoItem;
  HintLine.SetItemHint(11);
  EXPECT_EQ(HintLine.Marks[1], kWearsIt);
  // Clearing forgets the item, so setting the same one again works the marks out anew: 25 - 0 for
  // the second member, who now wears nothing.
  HintLine.ClearHint();
  HintLine.SetItemHint(11);
  EXPECT_EQ(HintLine.Marks[1], 25);
  EXPECT_EQ(HintLine.Marks[0], -15);
  // A piece of the same value.
  Item(17, "どうのつるぎ", kKindWeapon, 25, {true, true, true});
  Players[0].Weapon = 17;
  HintLine.ClearHint();
  HintLine.SetItemHint(11);
  // Another piece of equal value gives 25 - 25 = 0, not kWearsIt: wearing it goes by the item's
  // number, not by its value.
  EXPECT_EQ(HintLine.Marks[0], 0);
}

TEST_F(HintLineTest, EquipmentShowsMembersAndMarksOutsideBattleOnly) {
  Players[0].Weapon = 10;
  HintLine.SetItemHint(10);
  Draw();
  // Each member has 64 pixels from x = 384 on, a picture of 32 by 32 and then a mark of 16 by 16
  // at its foot: member 2 has the picture at 512 and the mark at 544.
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_GT(Lit({384 + 64 * i, 400, 416 + 64 * i, 432}), 0);  // picture
    EXPECT_GT(Lit({416 + 64 * i, 416, 432 + 64 * i, 432}), 0);  // mark
  }
  EXPECT_EQ(Lit({384 + 64 * 3, 400, 640, 432}), 0);  // no fourth member
  EXPECT_GT(Lit({32, 416, 300, 432}), 0);            // the text

  // Members who may wear it blink; the one who may not stands still.
  const auto picture = [&](int i) { return Pixels({384 + 64 * i, 400, 416 + 64 * i, 432}); };
  // The times are given outright because the picture shown depends on them; 0 and 300 fall into
  // different phases of the blinking.
  DrawAt(0);
  const auto first = std::vector{picture(0), picture(1), picture(2)};
  DrawAt(300);
  EXPECT_NE(picture(0), first[0]);
  EXPECT_NE(picture(1), first[1]);
  EXPECT_EQ(picture(2), first[2]);

  Draw(kDisplayBattle);
  // Looks only above y = 416, where the text line starts, so that text is not taken for a picture.
  EXPECT_EQ(Lit({384, 400, 640, 416}), 0);
  EXPECT_GT(Lit({32, 416, 300, 432}), 0);

  for (int item : {12, static_cast<int>(kNoItem)}) {  // a potion, no item
    HintLine.SetItemHint(item);
    Draw();
    EXPECT_EQ(Lit({384, 400, 640, 416}), 0) << item;
  }
}

TEST_F(HintLineTest, TheHelpOptionHidesHelpButNotNotices) {
  HintLine.SetItemHint(10);
  HintLine.ShowSoundToggle(false, clock.Now());
  Draw(kDisplayMap, false);
  // Help takes the rows from 400 to 432 and the notice those below, so each can be checked alone.
  EXPECT_EQ(Lit({0, 400, 640, 432}), 0);
  EXPECT_GT(Lit({32, 432, 200, 448}), 0);
  EXPECT_EQ(HintLine.NoticeNo, 4);
}

TEST_F(HintLineTest, SaveSlotModeDrawsTheSlotSummary) {
  gamefolder::SavedGame s;
  s.members = {0, 255, 255, 255};
  gamefolder::WriteFile(folder / "SaveData.2", gamefolder::EncodeSavedGame(s));
  // The file was written without the game's knowledge, so the list of saves has to be read again.
  RefreshSaveDataList(folder.Path());
  // An item hint comes first, so that the blank draws below also prove that none of its text is
  // left behind.
  HintLine.SetItemHint(12);
  // Slots count from 0 here but files from 1, so slot 1 is SaveData.2.
  HintLine.SetSaveDataHint(1);
  Draw();
  EXPECT_GT(Lit({512, 400, 544, 432}), 0);
  EXPECT_GT(Lit({32, 416, 300, 432}), 0);
  for (int slot : {0, 8, -1}) {  // an empty slot, numbers beyond the eight
    HintLine.SetSaveDataHint(slot);
    Draw();
    EXPECT_EQ(Lit({0, 400, 640, 480}), 0) << slot;
  }
}

TEST_F(HintLineTest, FunctionKeyNoticesLastOneSecondFromTheLastPress) {
  const bool bgm = music->BgmOn;
  Frame({kF2});
  // Notices tell the state after the press: 1 and 2 are music on and off, 3 and 4 sound on and
  // off. The state before is read, not assumed.
  EXPECT_EQ(HintLine.NoticeNo, bgm ? 2 : 1);
  // With two frames of 17 ms the second press comes 534 ms after the first. A notice still up 999
  // ms after that has outlived the first press's second, so the time must have started again.
  clock.Advance(500);
  Frame();  // the key is let go
  Frame({kF2});  // the second press shows the state after it, for a second
  EXPECT_EQ(HintLine.NoticeNo, bgm ? 1 : 2);
  const std::uint32_t pressed = clock.Now();
  // A frame moves the clock on by 17 ms: 982 + 17 = 999 still shows the notice, and the frame
  // after it, at 1016, finds it gone.
  clock.Advance(1000 - 17 - 1);
  Frame();
  EXPECT_EQ(clock.Now() - pressed, 999u);
  EXPECT_EQ(HintLine.NoticeNo, bgm ? 1 : 2);
  Frame();
  EXPECT_EQ(HintLine.NoticeNo, 0);

  const bool sound = music->SoundOn;
  Frame({kF3});
  EXPECT_EQ(HintLine.NoticeNo, sound ? 4 : 3);
  EXPECT_EQ(music->SoundOn, !sound);
}

}  // namespace
}  // namespace vn::testing
