/*
 * Dirties the global game records, calls ResetGameData once and checks that each value it touched
 * is back at its start, which is not always zero: a level starts at 1, the palette mode at 6 and
 * the empty item's name at sixteen spaces.
 */
#include "player/game/gamedata.h"

#include <gmock/gmock.h>

#include "player/game/fakescreen.h"
#include "player/game/records/enemy.h"
#include "player/game/records/eventflags.h"
#include "player/game/records/item.h"
#include "player/game/records/party.h"
#include "player/game/records/player.h"

namespace vn {
namespace {

TEST(ResetGameData, PutsEveryRecordBackToItsStartUpState) {
  FakeScreen screen;
  ItemTable[3].Value = 9;
  ItemTable[kNoItem].Value = 9;
  MagicTable[1].Cost = 5;
  Belongings.AddItem(3);
  Players[2].Level = 50;
  Players[2].Name = "X";
  Party.AddMember(2);
  Party.PaletteMode = 1;
  Gold = 500;
  SetEventFlag(4, true);
  EnemyTable[10] = 1;
  EncounterMap[0] = 3;
  BattleStatsOn = true;
  TVnEnemyGroup group(0, true);
  EnemyGroup = &group;

  ResetGameData();

  EXPECT_EQ(ItemTable[3].Value, 0);
  EXPECT_EQ(ItemTable[kNoItem].Name, std::string(16, ' '));
  EXPECT_EQ(ItemTable[kNoItem].Value, 0);
  EXPECT_EQ(MagicTable[1].Cost, 0);
  // The entry for no item is found at index 0, so the item added above no longer holds the first
  // place.
  EXPECT_EQ(Belongings.FindItem(kNoItem), 0);
  EXPECT_EQ(Players[2].Level, 1);
  EXPECT_TRUE(Players[2].Name.empty());
  EXPECT_TRUE(Players[2].IsPlayer);
  EXPECT_EQ(Party.MemberCount(), 0);
  EXPECT_EQ(Party.PaletteMode, 6);
  EXPECT_EQ(Gold, 0);
  EXPECT_FALSE(IsEventFlagSet(4));
  EXPECT_EQ(EnemyTable[10], 0);
  EXPECT_EQ(EncounterGroupAt(0, 0), kNoEncounter);
  EXPECT_FALSE(BattleStatsOn);
  EXPECT_EQ(EnemyGroup, nullptr);
  EXPECT_EQ(GetCharacterScreen(), nullptr);
}

}  // namespace
}  // namespace vn
