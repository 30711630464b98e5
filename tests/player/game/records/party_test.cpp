/*
 * Checks the party: who belongs to it, which picture its leader has, and how poison, paralysis and
 * fainting affect it; gold limits and event flags are covered too. Tests set the four member
 * places as bytes, 255 for an empty one, change the shared Players entries and then ask Party.
 * Rules about members look at those places, so players outside the party must neither be changed
 * nor counted.
 */
#include "player/game/records/party.h"

#include <gmock/gmock.h>

#include "player/game/gamedatatest.h"
#include "player/game/records/eventflags.h"
#include "player/game/records/item.h"
#include "player/game/records/player.h"

namespace vn {
namespace {

using ::testing::ElementsAre;

class PartyTest : public GameDataTest {
 protected:
  void SetUp() override {
    GameDataTest::SetUp();
    for (int i = 0; i < kPlayerCount; ++i) {
      TVnPlayer& p = Players[static_cast<std::size_t>(i)];
      // Player i gets picture 10 + i, so LeaderGraphic shows who leads; ship and airship have
      // numbers outside that range.
      p.Graphic = 10 + i;
      p.Vitality = 1;
      p.StartLevel = 15;  // maximum HP 45
      // Comes after the start values, since it works from them: vitality 1 * level 15 + 30 gives
      // the 45 HP.
      p.ResetToStart();
    }
    Party.ShipGraphic = 70;
    Party.AirshipGraphic = 80;
  }
  static void Members(std::array<std::uint8_t, 4> bytes) { Party.SetMembers(bytes); }
  static std::array<std::uint8_t, 4> Members() {
    std::array<std::uint8_t, 4> bytes;
    Party.GetMembers(bytes);
    return bytes;
  }
};

TEST_F(PartyTest, SettingMembersAndTheLeadersPicture) {
  Members({2, 5, 255, 255});
  EXPECT_EQ(Party.MemberCount(), 2);
  EXPECT_EQ(Party.LeaderGraphic, 12);
  Members({255, 255, 255, 255});
  EXPECT_EQ(Party.MemberCount(), 0);
  EXPECT_EQ(Party.LeaderGraphic, 0);
  // Bytes that name no player count as empty slots.
  Members({8, 254, 1, 0});
  EXPECT_THAT(Members(), ElementsAre(255, 255, 1, 0));
  // The places are kept as given, but counting stops at the first empty one, so players 1 and 0
  // behind the gap are not members.
  EXPECT_EQ(Party.MemberCount(), 0);
  EXPECT_FALSE(Party.IsMember(1));
  Members({0, 1, 2, 3});
  EXPECT_EQ(Party.MemberCount(), 4);
}

TEST_F(PartyTest, TravelModeChoosesTheLeadersPicture) {
  Members({3, 255, 255, 255});
  Party.SetTravelMode(kByShip);
  EXPECT_EQ(Party.LeaderGraphic, 70);
  Party.SetTravelMode(kByAirship);
  EXPECT_EQ(Party.LeaderGraphic, 80);
  Party.SetTravelMode(7);  // no such mode: the picture stays
  EXPECT_EQ(Party.LeaderGraphic, 80);
  // The unknown mode is still stored, although it chooses no picture.
  EXPECT_EQ(Party.TravelMode, 7);
  Party.SetTravelMode(kOnFoot);
  EXPECT_EQ(Party.LeaderGraphic, 13);
  Members({255, 255, 255, 255});
  Party.SetTravelMode(kOnFoot);
  EXPECT_EQ(Party.LeaderGraphic, 0);
}

TEST_F(PartyTest, AddingAndRemovingMembers) {
  Party.AddMember(4);
  EXPECT_EQ(Party.LeaderGraphic, 14);
  for (int p : {6, 4, 1, 0, 2, 8, -1}) Party.AddMember(p);  // 4 again, then a full party, then no players
  EXPECT_THAT(Members(), ElementsAre(4, 6, 1, 0));
  // Members behind the removed one move up, so no gap forms that would cut the party short.
  Party.RemoveMember(6);
  EXPECT_THAT(Members(), ElementsAre(4, 1, 0, 255));
  EXPECT_EQ(Party.LeaderGraphic, 14);
  Party.RemoveMember(7);
  EXPECT_THAT(Members(), ElementsAre(4, 1, 0, 255));
  Party.SetTravelMode(kByShip);
  Party.RemoveMember(4);  // the new leader's picture, whatever the way of travel
  EXPECT_THAT(Members(), ElementsAre(1, 0, 255, 255));
  EXPECT_EQ(Party.LeaderGraphic, 11);
  Party.RemoveMember(1);
  Party.RemoveMember(0);
  // SetMembers with an empty party gives picture 0; removing the last member does not.
  EXPECT_EQ(Party.MemberCount(), 0);
  EXPECT_EQ(Party.LeaderGraphic, 10);  // nobody left: the last leader's picture stays
}

TEST_F(PartyTest, MemberMaskAndEquipmentConditions) {
  Members({0, 3, 255, 255});
  struct Case {
    int mask;
    // Bit i stands for player i, so players 0 and 3 are 0x09. 0x0B also asks for player 1 and
    // fails, while an empty mask asks for nobody and holds.
    bool held;
  } cases[] = {{0, true}, {0x01, true}, {0x09, true}, {0x0B, false}, {0x80, false}};
  for (const Case& c : cases) EXPECT_EQ(Party.HasMembers(c.mask), c.held) << c.mask;

  Players[3].Ring = 20;
  Players[5].Weapon = 21;  // not a member
  EXPECT_TRUE(Party.IsEquippedByParty(20));
  EXPECT_FALSE(Party.IsEquippedByParty(21));
}

// The loss is a thirtieth of the maximum HP, which is vitality * level + 30, kept between 1 and
// 10.
TEST_F(PartyTest, PoisonStepNeverTakesTheLastHp) {
  struct Case {
    int vitality, level, hp, after;
  } cases[] = {
      {1, 15, 45, 44},     // 45 / 30 = 1
      {6, 95, 600, 590},   // 600 / 30 = 20, capped at 10
      {6, 95, 5, 1},       // stops at 1
      {0, 1, 1, 1},        // a loss of at least 1 still leaves 1
  };
  for (const Case& c : cases) {
    TVnPlayer& p = Players[0];
    p.Vitality = c.vitality;
    p.Level = c.level;
    p.HP = c.hp;
    p.Poisoned = true;
    Members({0, 255, 255, 255});
    // True even in the last case, where HP stays at 1: the result tells that a standing member is
    // poisoned, not that HP fell.
    EXPECT_TRUE(Party.PoisonStep());
    EXPECT_EQ(p.HP, c.after) << c.vitality * c.level + 30 << " " << c.hp;
  }
  Players[0].HP = 0;  // fainted: no damage, no flash
  EXPECT_FALSE(Party.PoisonStep());
  Players[0].HP = 40;
  Players[0].Poisoned = false;
  EXPECT_FALSE(Party.PoisonStep());
}

TEST_F(PartyTest, PoisonAndParalysisOfTheParty) {
  Members({0, 1, 2, 255});
  Players[0].HP = 0;
  // Fainted members are passed over, and player 3 is outside the party.
  Party.PoisonAll();
  EXPECT_FALSE(Players[0].Poisoned);
  EXPECT_TRUE(Players[1].Poisoned && Players[2].Poisoned);
  EXPECT_FALSE(Players[3].Poisoned);
  Party.ParalyseFirstAble();  // skips the fainted leader
  EXPECT_FALSE(Players[0].Paralysed);
  EXPECT_TRUE(Players[1].Paralysed);
  EXPECT_FALSE(Players[2].Paralysed);
}

TEST_F(PartyTest, WipedWhenNobodyCanStand) {
  EXPECT_TRUE(Party.IsPartyWiped());  // an empty party
  Members({0, 1, 255, 255});
  EXPECT_FALSE(Party.IsPartyWiped());
  Players[0].HP = 0;
  // A paralysed member cannot stand even with HP left, so one fainted and one paralysed make a
  // wiped party.
  Players[1].Paralysed = true;
  EXPECT_TRUE(Party.IsPartyWiped());
  Players[2].HP = 10;  // not a member
  EXPECT_TRUE(Party.IsPartyWiped());
}

TEST_F(PartyTest, GoldLimits) {
  EXPECT_EQ(LimitGold(-5), 0);
  EXPECT_EQ(LimitGold(100000000), kMaxGold);
  EXPECT_EQ(LimitGold(1234), 1234);
}

TEST_F(PartyTest, EventFlagsPackEightToAByteFirstFlagHighest) {
  // 200 flags at eight to a byte need 25 bytes; byte 24 holds flags 192 to 199, and its lowest bit
  // is flag 199.
  std::array<std::uint8_t, kPackedFlagBytes> packed{};
  packed[0] = 0x81;
  packed[24] = 0x01;
  UnpackEventFlags(packed);
  EXPECT_TRUE(IsEventFlagSet(0));
  EXPECT_TRUE(IsEventFlagSet(7));
  EXPECT_FALSE(IsEventFlagSet(1));
  EXPECT_TRUE(IsEventFlagSet(199));
  // Flag 9 is the second bit of byte 1, 0x40. Clearing flag 7 turns 0x81 in byte 0 into 0x80 and
  // leaves flag 0 alone.
  SetEventFlag(9, true);
  SetEventFlag(7, false);
  std::array<std::uint8_t, kPackedFlagBytes> out;
  PackEventFlags(out);
  EXPECT_EQ(out[0], 0x80);
  EXPECT_EQ(out[1], 0x40);
  EXPECT_EQ(out[24], 0x01);

  for (int flag : {-1, 200, 255, 1000}) {  // no such flag: never set, setting does nothing
    SetEventFlag(flag, true);
    EXPECT_FALSE(IsEventFlagSet(flag)) << flag;
  }
  ClearEventFlags();
  EXPECT_THAT(EventFlags, ::testing::Each(0));
}

}  // namespace
}  // namespace vn
