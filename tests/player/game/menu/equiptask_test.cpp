#include "player/game/menu/equiptask.h"

#include <gtest/gtest.h>

#include "player/game/menu/menu_fixture.h"
#include "player/game/menu/partywindows.h"

namespace vn::testing {
namespace {

class EquipTest : public MenuTest {
 protected:
  // Every slot used: `first` in slot 0, ropes (one each, other stacks full) after it.
  static void FillInventory(int first, int count) {
    Belongings.ClearBelongings();
    Belongings.ItemIds.fill(static_cast<std::uint8_t>(kRope));
    Belongings.Counts.fill(kMaxItemCount);
    Belongings.ItemIds[0] = static_cast<std::uint8_t>(first);
    Belongings.Counts[0] = static_cast<std::uint8_t>(count);
  }
};

TEST_F(EquipTest, PuttingOnExchangesWithThePieceWorn) {
  TVnPlayer& m = Member(0);
  m.Weapon = kAxe;
  Belongings.AddItem(kSword);
  EXPECT_TRUE(EquipFromInventory(m, kSword));
  EXPECT_EQ(m.Weapon, kSword);
  EXPECT_EQ(CountOf(kSword), 0);
  EXPECT_EQ(CountOf(kAxe), 1);
  // Into an empty slot nothing comes back.
  Belongings.AddItem(kShield);
  EXPECT_TRUE(EquipFromInventory(m, kShield));
  EXPECT_EQ(m.Shield, kShield);
  EXPECT_EQ(CountOf(kShield), 0);
  // Not held, or no equipment: refused.
  EXPECT_FALSE(EquipFromInventory(m, kShield));
  Belongings.AddItem(kHerb);
  EXPECT_FALSE(EquipFromInventory(m, kHerb));
}

TEST_F(EquipTest, AFullInventoryRefusesAnExchangeThatWouldLoseAPiece) {
  TVnPlayer& m = Member(0);
  m.Weapon = kAxe;
  FillInventory(kSword, 2);  // the sword's slot stays: no room for the axe
  EXPECT_FALSE(EquipFromInventory(m, kSword));
  EXPECT_EQ(m.Weapon, kAxe);
  EXPECT_EQ(CountOf(kSword), 2);
  FillInventory(kSword, 1);  // the sword's slot frees up for the axe
  EXPECT_TRUE(EquipFromInventory(m, kSword));
  EXPECT_EQ(m.Weapon, kSword);
  EXPECT_EQ(CountOf(kAxe), 1);
}

TEST_F(EquipTest, TakingOff) {
  TVnPlayer& m = Member(0);
  m.Weapon = kSword;
  EXPECT_TRUE(TakeOffIntoInventory(m, kKindShield));  // an empty slot: nothing
  EXPECT_EQ(Belongings.ItemIds[0], kNoItem);
  FillInventory(kHerb, 1);
  EXPECT_FALSE(TakeOffIntoInventory(m, kKindWeapon));
  EXPECT_EQ(m.Weapon, kSword);
  Belongings.ClearBelongings();
  EXPECT_TRUE(TakeOffIntoInventory(m, kKindWeapon));
  EXPECT_EQ(m.Weapon, kNoItem);
  EXPECT_EQ(CountOf(kSword), 1);
}

TEST_F(EquipTest, TheMenuPutsAPieceOnAMemberWhoMayWearIt) {
  Belongings.AddItem(kHerb);
  Belongings.AddItem(kAxe);
  OpenMenu();
  Press(dik::kDown, 2);
  Press(dik::kReturn);
  ASSERT_NE(Top<TVnEquipMenuTask>(), nullptr);
  Press(dik::kReturn);
  ASSERT_NE(Top<TVnEquipSelectTask>(), nullptr);
  Press(dik::kReturn);  // the herb is no equipment
  ASSERT_NE(Top<TVnEquipSelectTask>(), nullptr);
  Press(dik::kDown);
  Press(dik::kReturn);
  ASSERT_NE(Top<TVnEquipPlayerTask>(), nullptr);
  EXPECT_EQ(Windows().EquipPlayerWindow.EquipItem, kAxe);
  Press(dik::kDown);  // the panel follows the cursor
  EXPECT_EQ(EquipStatusMember, 1);
  Press(dik::kReturn);  // the second member may not wear an axe
  ASSERT_NE(Top<TVnEquipPlayerTask>(), nullptr);
  Press(dik::kUp);
  Press(dik::kReturn);
  EXPECT_EQ(Member(0).Weapon, kAxe);
  EXPECT_EQ(CountOf(kAxe), 0);
  EXPECT_NE(Top<TVnEquipSelectTask>(), nullptr);
  EXPECT_EQ(EquipStatusSnapshot[7], kAxe);

  // Taking it off again, twice over: the empty slot changes nothing.
  Press(dik::kEscape);
  Frame();
  ASSERT_NE(Top<TVnEquipMenuTask>(), nullptr);
  Press(dik::kDown);
  Press(dik::kReturn);
  ASSERT_NE(Top<TVnRemovePlayerTask>(), nullptr);
  Press(dik::kReturn);
  ASSERT_NE(Top<TVnRemoveTask>(), nullptr);
  Press(dik::kReturn);
  Press(dik::kReturn);
  EXPECT_EQ(Member(0).Weapon, kNoItem);
  EXPECT_EQ(CountOf(kAxe), 1);
  Press(dik::kEscape, 3);
  Frame();
  EXPECT_NE(Top<TVnCommandMenuTask>(), nullptr);
  EXPECT_FALSE(Windows().EquipPlayerWindow.Visible());
  EXPECT_FALSE(Windows().ItemWindow.Visible());
}

TEST_F(EquipTest, TheMenuSaysWhenThePieceTakenOffHasNoRoom) {
  Member(0).Weapon = kAxe;
  FillInventory(kSword, 2);
  ChooseWhoPutsOnTheFirstPiece();
  ASSERT_NE(Top<TVnEquipPlayerTask>(), nullptr);
  Press(dik::kReturn);
  EXPECT_NE((Shown() + PendingMessage()).find("持物がいっぱいです。"), std::string::npos);
  EXPECT_EQ(Member(0).Weapon, kAxe);
  EXPECT_EQ(CountOf(kSword), 2);
}

}  // namespace
}  // namespace vn::testing
