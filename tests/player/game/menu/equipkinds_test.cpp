// Which kinds of item go on a member, and into which place: every kind of
// the item table, each put on from the inventory.
#include <gtest/gtest.h>

#include <array>

#include "player/game/menu/equiptask.h"
#include "player/game/menu/menu_fixture.h"
#include "player/game/menu/partywindows.h"

namespace vn::testing {
namespace {

class EquipKindTest : public MenuTest {};

TEST_F(EquipKindTest, EveryPieceOfEquipmentGoesOnInItsOwnPlaceAndNothingElseDoes) {
  constexpr int kPiece = 20;
  struct Case {
    int kind;
    bool worn;
  };
  const Case cases[] = {
      {kKindNone, false},     {kKindWeapon, true},         {kKindArmour, true},     {kKindShield, true},
      {kKindHelmet, true},    {kKindRing, true},           {kKindKey, false},       {kKindHpMedicine, false},
      {kKindMpMedicine, false}, {kKindAntidote, false},    {kKindParalysisCure, false}, {kKindMagic, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Item(kPiece, "しなもの", 10, c.kind, 3, 0b111);
    TVnPlayer& m = Member(0);
    m.Weapon = m.Armour = m.Shield = m.Helmet = m.Ring = kNoItem;
    Belongings.ClearBelongings();
    Belongings.AddItem(kPiece);
    EXPECT_EQ(EquipFromInventory(m, kPiece), c.worn);
    EXPECT_EQ(CountOf(kPiece), c.worn ? 0 : 1);
    for (int place = kKindWeapon; place <= kKindRing; ++place) {
      EXPECT_EQ(m.GetEquipment(place), c.worn && place == c.kind ? kPiece : kNoItem) << "place " << place;
    }
  }
}

// Whether a member may wear a piece is the player's, not the row's: here the
// party stands in another order than the players' numbers.
TEST_F(EquipKindTest, WhoMayWearAPieceGoesByThePlayerNotTheRow) {
  const std::array<std::uint8_t, kPartySize> members{2, 0, 1, kNoMember};
  Party.SetMembers(members);
  Item(kAxe, "おの", 80, kKindWeapon, 9, 0b100);  // player 2 only, standing first
  Belongings.AddItem(kAxe);
  ChooseWhoPutsOnTheFirstPiece();
  ASSERT_NE(Top<TVnEquipPlayerTask>(), nullptr);
  Press(dik::kDown);
  Press(dik::kReturn);  // row 1 is player 0
  ASSERT_NE(Top<TVnEquipPlayerTask>(), nullptr);
  EXPECT_EQ(Players[0].Weapon, kNoItem);
  Press(dik::kUp);
  Press(dik::kReturn);  // row 0 is player 2
  EXPECT_EQ(Players[2].Weapon, kAxe);
  EXPECT_EQ(CountOf(kAxe), 0);
}

}  // namespace
}  // namespace vn::testing
