/*
 * Plays field magic through the real menu tasks by key presses and reads the outcome from the
 * members, the windows and the task stack. The fixture gives one member a known set of magic; Cast
 * goes from the command menu to the caster, the list and, if wanted, a target, and ReadAll then
 * pages through the messages. The presses depend on their order, as each acts on the task the last
 * one left on top.
 */
#include "player/game/menu/fieldmagictask.h"

#include <gtest/gtest.h>

#include "player/display/ddpalette.h"
#include "player/display/directdraw.h"
#include "player/display/graphiccontrol.h"
#include "player/game/menu/menu_fixture.h"
#include "player/game/menu/waittasks.h"
#include "player/game/menu/windowcontrol.h"

namespace vn::testing {
namespace {

class FieldMagicTest : public MenuTest {
 protected:
  FieldMagicTest() {
    // The first member knows magic 0 to 7 and 20, the others nothing.
    for (int m = 0; m < kMagicCount; ++m) {
      // Level 5, set below, reaches a learn level of 1 but not one of 99.
      Member(0).LearnLevel[static_cast<std::size_t>(m)] = m < 8 || m == 20 ? 1 : 99;
      Member(1).LearnLevel[static_cast<std::size_t>(m)] = 99;
      Member(2).LearnLevel[static_cast<std::size_t>(m)] = 99;
    }
    Member(0).Level = 5;
    Member(0).Intelligence = 20;  // MP up to 100
  }
  // The caster in row 0 chooses entry `entry` of the list (magic 0..7 are
  // entries 0..7, magic 20 entry 8) and, when it takes one, target row `target`.
  void Cast(int entry, int target = -1) {
    OpenMenu();
    Press(dik::kDown);
    Press(dik::kReturn);
    // A failed ASSERT leaves only Cast, not the test that called it, so the test's own checks
    // still run.
    ASSERT_NE(Top<TVnCommandMagicUserTask>(), nullptr);
    Press(dik::kReturn);
    ASSERT_NE(Top<TVnCommandMagicTask>(), nullptr);
    // One Right reaches the second page and no further, so this serves entries 0 to 15: entry 8 is
    // Right and then no Down.
    if (entry >= 8) Press(dik::kRight);  // the next page of eight
    Press(dik::kDown, entry % 8);
    Press(dik::kReturn);
    if (target < 0) return;
    ASSERT_NE(Top<TVnCommandMagicTargetTask>(), nullptr);
    Press(dik::kDown, target);
    Press(dik::kReturn);
  }
  // 決定 until every message is read and the choice of caster is back.
  std::string ReadAll() {
    std::string seen;
    // Ten rounds at the most, so that a message that never closes fails the test instead of
    // hanging it.
    for (int i = 0; i < 10 && MessageTask(); ++i) {
      // The bar between messages keeps a search from matching across the end of one and the start
      // of the next.
      seen += Shown() + PendingMessage() + "|";
      Press(dik::kReturn);
    }
    Frame();
    return seen;
  }
};

TEST_F(FieldMagicTest, ACasterWithExactlyTheCostCastsAndOneShortCannot) {
  TVnPlayer& caster = Member(0);
  Member(1).HP = 3;
  caster.MP = MagicTable[1].Cost;
  Cast(1, 1);
  const std::string seen = ReadAll();
  EXPECT_NE(seen.find("アレンは"), std::string::npos);
  EXPECT_NE(seen.find("ヒールラの魔法を唱えた！"), std::string::npos);
  EXPECT_NE(seen.find("ベスのＨＰが"), std::string::npos);
  EXPECT_EQ(caster.MP, 0);
  EXPECT_GT(Member(1).HP, 3);
  EXPECT_NE(Top<TVnCommandMagicUserTask>(), nullptr);  // back at the choice of caster
  EXPECT_EQ(Windows().CommandConditionWindow.Cursor, 0);
  EXPECT_TRUE(Windows().MessageWindow.Lines.empty());

  caster.MP = MagicTable[1].Cost - 1;
  const int hp = Member(1).HP;
  // The choice of caster is already on top, so the keys go on from there, where Cast would open
  // the menu again: caster row 0, entry 1, target row 1. The refusal is read only after a target
  // was chosen.
  Press(dik::kReturn);
  Press(dik::kDown);
  Press(dik::kReturn);
  Press(dik::kDown);
  Press(dik::kReturn);
  EXPECT_NE(ReadAll().find("ＭＰが足りない！"), std::string::npos);
  EXPECT_EQ(caster.MP, MagicTable[1].Cost - 1);
  EXPECT_EQ(Member(1).HP, hp);
  EXPECT_NE(Top<TVnCommandMagicUserTask>(), nullptr);
}

TEST_F(FieldMagicTest, HealingAFaintedMemberSpendsTheMpForNothing) {
  TVnPlayer& caster = Member(0);
  caster.MP = 50;
  caster.HP = 0;  // a fainted member may cast
  Member(2).HP = 0;
  Cast(0, 2);
  EXPECT_NE(ReadAll().find("しかし、何も起きなかった！"), std::string::npos);
  EXPECT_EQ(caster.MP, 50 - MagicTable[0].Cost);
  EXPECT_EQ(Member(2).HP, 0);
}

TEST_F(FieldMagicTest, TheCureMagicFreesAFaintedMemberFromParalysis) {
  Member(0).MP = 50;
  TVnPlayer& target = Member(1);
  target.HP = 0;
  target.Paralysed = true;
  Cast(7, 1);
  const std::string seen = ReadAll();
  EXPECT_NE(seen.find("キュアの魔法を唱えた！"), std::string::npos);
  EXPECT_NE(seen.find("ベスの麻痺が回復した！"), std::string::npos) << seen;
  // The line about fainting belongs to the antidote item, which refuses a fainted member; the
  // magic must not borrow it.
  EXPECT_EQ(seen.find("気絶"), std::string::npos) << seen;
  EXPECT_FALSE(target.Paralysed);
  EXPECT_EQ(target.HP, 0);
  EXPECT_EQ(Member(0).MP, 50 - MagicTable[7].Cost);
}

TEST_F(FieldMagicTest, BattleMagicOnlyCostsMp) {
  Member(0).MP = 50;
  // Starting on dark colours proves that the cast itself set the normal mode found at the end.
  GraphicControl->Display().Palette()->SetMode(kModeDark);
  Cast(8);
  EXPECT_NE(ReadAll().find("しかし、何も起きなかった！"), std::string::npos);
  EXPECT_EQ(Member(0).MP, 50 - MagicTable[20].Cost);
  EXPECT_EQ(GraphicControl->Display().Palette()->Mode(), kModeNormal);  // the flash ends on normal colours
}

TEST_F(FieldMagicTest, TheReturnMagicWarpsToTheReturnPoint) {
  Member(0).MP = 50;
  ReturnLocation = At(6, 7, 8, 9);
  Cast(5);
  for (int i = 0; i < 10 && !Top<TVnMapTask>(); ++i) Frame();
  // The map task alone may be left: the warp ends the menu's tasks as well as its windows.
  ASSERT_EQ(game->TaskStack().Count(), 1u);
  EXPECT_TRUE(SamePlace(HeroLocation, At(6, 7, 8, 9)));
  EXPECT_EQ(Member(0).MP, 50 - MagicTable[5].Cost);
  EXPECT_EQ(game->DisplayMode, kDisplayMap);
  EXPECT_TRUE(game->WindowList().Windows().empty());
}

TEST_F(FieldMagicTest, AMemberWithoutMagicGetsTheNoMagicWindow) {
  OpenMenu();
  Press(dik::kDown);
  Press(dik::kReturn);
  Press(dik::kDown);
  Press(dik::kReturn);
  EXPECT_TRUE(Windows().NoMagicWindow.Visible());
  EXPECT_FALSE(Windows().MagicWindow.Visible());
  Press(dik::kReturn);  // the key wait
  EXPECT_NE(Top<TVnCommandMagicUserTask>(), nullptr);
  Press(dik::kEscape);
  Frame();
  EXPECT_NE(Top<TVnCommandMenuTask>(), nullptr);
  EXPECT_FALSE(Windows().NoMagicWindow.Visible());
}

TEST_F(FieldMagicTest, TheKeyThatClosesTheNoMagicWindowDoesNothingElse) {
  for (std::uint8_t key : {dik::kReturn, dik::kDown, dik::kEscape}) {
    SCOPED_TRACE(key);
    // The round before left menu tasks on the stack, so each key starts from a new map task, and
    // the fixture's pointer has to follow it.
    game->TaskStack().Clear();
    map = &game->TaskStack().Push<TVnMapTask>();
    game->SetDisplayMode(kDisplayMap);
    OpenMenu();
    Press(dik::kDown);
    Press(dik::kReturn);
    Press(dik::kDown);
    Press(dik::kReturn);  // ベス knows no magic
    ASSERT_NE(Top<TVnKeyWaitTask>(), nullptr);
    FiredFrame({key});
    FiredFrame();
    // Had the key reached the choice of caster too, Return would have opened the window again,
    // Down moved the cursor off row 1 and Escape gone back to the command menu.
    EXPECT_NE(Top<TVnCommandMagicUserTask>(), nullptr) << "the choice of caster, waiting";
    EXPECT_EQ(Windows().CommandConditionWindow.Cursor, 1);
  }
}

}  // namespace
}  // namespace vn::testing
