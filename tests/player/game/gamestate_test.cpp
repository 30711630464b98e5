/*
 * Compares two resets of the game's global state. The fixture's constructor dirties the records,
 * the world and the running state, so both tests start from the same game in progress; one then
 * calls ResetGameState, the other ResetOpenedGameState. They share the checks of records and world
 * and differ in the walking beat, key wait, hint line, equipment panel and save summaries, which
 * the first reset clears and the second leaves alone. The fixture resets once more at its end,
 * because the globals outlive a test.
 */
#include "player/game/gamestate.h"

#include <gmock/gmock.h>

#include "player/game/battle/attackresolution.h"
#include "player/game/battle/battleorder.h"
#include "player/game/battle/battlestate.h"
#include "player/game/battle/battletask.h"
#include "player/game/fakescreen.h"
#include "player/game/gameswitches.h"
#include "player/game/maptask.h"
#include "player/game/menu/hintline.h"
#include "player/game/menu/partywindows.h"
#include "player/game/menu/saveslots.h"
#include "player/game/menu/waittasks.h"
#include "player/game/records/enemy.h"
#include "player/game/records/eventflags.h"
#include "player/game/records/item.h"
#include "player/game/records/party.h"
#include "player/game/records/player.h"
#include "player/game/script/eventtask.h"
#include "player/game/world/event.h"
#include "player/game/world/leftoverimages.h"
#include "player/game/world/position.h"
#include "player/game/world/worldmap.h"

namespace vn {
namespace {

// The records as a game leaves them.
void DirtyRecords(TVnEnemyGroup& group) {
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
  Escaped = true;
  EnemyTable[10] = 1;
  EncounterMap[0] = 3;
  BattleStatsOn = true;
  EnemyGroup = &group;
}

// The world as a walk on the map leaves it.
void DirtyWorld() {
  HeroLocation = PlaceLocation(33, 21);
  ShipLocation = AirshipLocation = ReturnLocation = HeroLocation;
  SetWorldSize(15);
  WorldMap[100] = 7;
  GarbageList.Add(HeroLocation, 3, false, true);
  static TVnEvent touched;  // the queue only points at it
  touched.Location = PlaceLocation(0, 5);
  // The assertion needs a function that returns void, and a failure leaves this helper only: the
  // fixture's constructor still goes on to the next one.
  ASSERT_TRUE(TouchEventQueue.AddTouched(&touched));
}

// What a battle, a key wait and the menus leave behind.
void DirtyTheRunningState(TVnBattleOrderList& order) {
  CurrentOrder = &order;
  CriticalHit = true;
  AutoBattleChosen = true;
  KeyWaitSkip = true;
  StepOffset = 16;
  AnimationPhase = 1;
  EventMoveToggle = 1;
  HintLine.SetMagicHint(3);
  // The notice is kept beside the hint's mode and does not replace it: after both calls the mode
  // is still kHintMagic and the notice time is 1234.
  HintLine.ShowBgmToggle(false, 1234);
  EquipStatusMember = 2;
  EquipStatusSnapshot[0] = 40;
  SaveSummaries[1].Valid = true;
  SaveSummaries[1].Text = "x";
  GameSwitches.BattlesOn = false;
}

// Also covers the current order, the critical hit and the automatic battle choice, which
// DirtyTheRunningState sets, because both resets have to clear them.
void ExpectRecordsAtStart() {
  EXPECT_EQ(ItemTable[3].Value, 0);
  EXPECT_EQ(ItemTable[kNoItem].Name, std::string(16, ' '));
  EXPECT_EQ(ItemTable[kNoItem].Value, 0);
  EXPECT_EQ(MagicTable[1].Cost, 0);
  EXPECT_EQ(Belongings.FindItem(kNoItem), 0);
  EXPECT_EQ(Players[2].Level, 1);
  EXPECT_TRUE(Players[2].Name.empty());
  EXPECT_TRUE(Players[2].IsPlayer);
  EXPECT_EQ(Party.MemberCount(), 0);
  EXPECT_EQ(Party.PaletteMode, 6);
  EXPECT_EQ(Gold, 0);
  EXPECT_FALSE(IsEventFlagSet(4));
  EXPECT_FALSE(Escaped);
  EXPECT_EQ(EnemyTable[10], 0);
  EXPECT_EQ(EncounterGroupAt(0, 0), kNoEncounter);
  EXPECT_FALSE(BattleStatsOn);
  EXPECT_EQ(EnemyGroup, nullptr);
  EXPECT_EQ(CurrentOrder, nullptr);
  EXPECT_FALSE(CriticalHit);
  EXPECT_FALSE(AutoBattleChosen);
}

// A default-built location is the reference for the four places. The world's limits must fall back
// to 7 from the size of 15 set by DirtyWorld.
void ExpectWorldAtStart() {
  for (const TVnLocation* l : {&HeroLocation, &ShipLocation, &AirshipLocation, &ReturnLocation}) {
    EXPECT_TRUE(SamePlace(*l, TVnLocation{}));
  }
  EXPECT_EQ(WorldMaxX, 7);
  EXPECT_EQ(WorldMaxY, 7);
  EXPECT_EQ(WorldMap[100], 0);
  EXPECT_TRUE(GarbageList.Items().empty());
  EXPECT_TRUE(TouchEventQueue.Empty());
}

// Every owner as a game in progress leaves it.
class GameStateTest : public ::testing::Test {
 protected:
  // The group and the order are members, so they are already built when this body stores pointers
  // to them in the globals.
  GameStateTest() {
    DirtyRecords(group);
    DirtyWorld();
    DirtyTheRunningState(order);
  }
  // Runs before the members are destroyed, so EnemyGroup and CurrentOrder are null again by the
  // time the group and the order they pointed at go away.
  ~GameStateTest() override { ResetGameState(); }

  FakeScreen screen;
  TVnEnemyGroup group{0, true};
  TVnBattleOrderList order;
};

TEST_F(GameStateTest, TheResetPutsEveryOwnerBackToItsStartUpState) {
  ResetGameState();

  ExpectRecordsAtStart();
  ExpectWorldAtStart();
  EXPECT_FALSE(KeyWaitSkip);
  EXPECT_EQ(StepOffset, 0);
  EXPECT_EQ(AnimationPhase, 0);
  EXPECT_EQ(EventMoveToggle, 0);
  EXPECT_EQ(HintLine.Mode, kHintNone);
  EXPECT_EQ(HintLine.NoticeNo, 0);
  EXPECT_EQ(HintLine.NoticeTime, 0u);
  EXPECT_EQ(EquipStatusMember, 0);
  EXPECT_EQ(EquipStatusSnapshot[0], 0);
  EXPECT_FALSE(SaveSummaries[1].Valid);
  EXPECT_TRUE(SaveSummaries[1].Text.empty());
  EXPECT_TRUE(GameSwitches.BattlesOn);
  EXPECT_EQ(GetCharacterScreen(), nullptr);
}

// Opening a game starts its world, records, battle and scripts afresh, but
// the walking beat, the key wait's skip, the hint band and the equipment
// panel run on as the frame clock does.
TEST_F(GameStateTest, OpeningAGameKeepsWhatRunsOnAcrossGames) {
  ResetOpenedGameState();

  ExpectRecordsAtStart();
  ExpectWorldAtStart();
  EXPECT_TRUE(KeyWaitSkip);
  EXPECT_EQ(StepOffset, 16);
  EXPECT_EQ(AnimationPhase, 1);
  EXPECT_EQ(EventMoveToggle, 1);
  EXPECT_EQ(HintLine.Mode, kHintMagic);
  EXPECT_EQ(HintLine.NoticeTime, 1234u);
  EXPECT_EQ(EquipStatusMember, 2);
  EXPECT_EQ(EquipStatusSnapshot[0], 40);
  EXPECT_TRUE(SaveSummaries[1].Valid);
}

}  // namespace
}  // namespace vn
