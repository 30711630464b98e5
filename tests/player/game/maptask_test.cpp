/*
 * Plays the map task with scripted keys on a manual clock and checks walking, screen changes,
 * vehicles, events, the menu, encounters and quick saves. Period carries the held keys into a tile
 * period, where steps and buttons take effect, while Frame moves on by four ticks within it.
 * Confirm and cancel count only after a release, so a Period with nothing held often stands
 * between two presses. The tests place hero, vehicles, tiles and events, then read back the global
 * locations and the task on top of the stack.
 */
#include <gtest/gtest.h>

#include "player/game/battle/battletask.h"
#include "player/game/menu/commandtask.h"
#include "player/game/records/savegame.h"
#include "player/game/world/field_fixture.h"
#include "player/game/world/scroll.h"
#include "player/input/inputcontrol.h"
#include "player/platform/gamefile.h"
#include "player/platform/timer.h"
#include "player/platform/wholefile.h"
#include "tools/gamefolder/enemies.h"

namespace vn::testing {
namespace {

using MapTaskTest = FieldTest;

// A failed read is recorded as a test failure but does not stop the caller, which goes on with
// whatever bytes there are.
std::string ReadBytes(const std::string& path) {
  std::string bytes;
  EXPECT_EQ(ReadWholeFile(path, bytes), FileRead::Ok);
  return bytes;
}

// The tile changes at once when the step begins, while the picture follows over the period: TileX
// is already 11 when the hero is still drawn at 10 * 32 = 320 pixels.
TEST_F(MapTaskTest, AStepTakesOneTilePeriodOf32Ticks) {
  Period({dik::kRight});
  EXPECT_EQ(HeroLocation.TileX, 11);
  EXPECT_TRUE(HeroLocation.Moving);
  EXPECT_EQ(game->StepCount, 1);
  int lastX = PixelX(HeroLocation);
  EXPECT_EQ(lastX, 10 * 32);
  // Seven frames bring the offset to 4, 8 and so on up to 28; the eighth frame, after the loop,
  // completes the 32 ticks.
  for (int tick = 4; tick < 32; tick += 4) {
    Frame();
    EXPECT_EQ(StepOffset, tick);
    EXPECT_GT(PixelX(HeroLocation), lastX);
    lastX = PixelX(HeroLocation);
  }
  Frame();  // the period ends with nothing held: the hero stands
  EXPECT_FALSE(HeroLocation.Moving);
  EXPECT_EQ(PixelX(HeroLocation), 11 * 32);
  // A further period with no key held adds neither a tile nor a step to the count.
  Period();
  EXPECT_EQ(HeroLocation.TileX, 11);
  EXPECT_EQ(game->StepCount, 1);
}

// Walking needs grass and sailing needs sea, while the airship passes over all three patterns. A
// blocked hero still turns to face the way of the key.
TEST_F(MapTaskTest, TerrainBlocksStepsByTheWayOfTravel) {
  struct Case {
    int travel;
    std::uint8_t ahead;
    bool moves;
  };
  const Case cases[] = {{kOnFoot, kGrass, true},  {kOnFoot, kSea, false},   {kOnFoot, kWoods, false},
                        {kByShip, kSea, true},    {kByShip, kGrass, false}, {kByShip, kWoods, false},
                        {kByAirship, kSea, true}, {kByAirship, kWoods, true}, {kByAirship, kGrass, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "travel " << c.travel << " onto pattern " << int(c.ahead));
    HeroLocation = At(1, 1, 10, 6);
    // The hero's own tile has to suit the way of travel too, so that only the tile ahead decides
    // the case.
    SetTile(HeroLocation, c.travel == kByShip ? kSea : kGrass);
    SetTile(At(1, 1, 10, 5), c.ahead);
    Party.SetTravelMode(c.travel);
    Period({dik::kUp});
    EXPECT_EQ(HeroLocation.TileY, c.moves ? 5 : 6);
    EXPECT_EQ(HeroLocation.Facing, kUp);
    // Lets a step that was begun run out before the next case puts the hero back.
    Period();
  }
}

// The key press only puts the scroll task on the stack; the hero's location changes in the next
// frame, when the scroll runs from start to end. Column 19 of screen 1 then becomes column 0 of
// screen 2.
TEST_F(MapTaskTest, CrossingAScreenEdgeScrollsAndRestartsTheClock) {
  HeroLocation = At(1, 1, 19, 6);
  Period({dik::kRight});
  ASSERT_NE(Top<TVnScrollTask>(), nullptr);
  EXPECT_EQ(HeroLocation.ScreenX, 1);
  EXPECT_EQ(HeroLocation.TileX, 19);
  const std::uint32_t before = clock.Now();
  Frame();
  EXPECT_EQ(HeroLocation.ScreenX, 2);
  EXPECT_EQ(HeroLocation.TileX, 0);
  EXPECT_GE(clock.Now() - before, 17u + 40 * 5);  // forty steps of at least 5 ms
  // The timer's last time has moved along with the scroll, so the 200 ms or more it took are not
  // counted as elapsed time in the next frame.
  EXPECT_EQ(game->Timer().LastTime(), clock.Now());
  EXPECT_EQ(game->TaskStack().Count(), 1u);
  EXPECT_EQ(DrawingOrigin.x, 0);
  EXPECT_EQ(DrawingOrigin.y, 0);
}

// With Shift held the clock shows just the frame's own 17 ms, so no scroll steps were waited for.
// Going up from row 0 of the top screen leads to row 11 of the bottom one.
TEST_F(MapTaskTest, ShiftChangesScreensAtOnceAndTheWorldWrapsAround) {
  HeroLocation = At(1, 0, 10, 0);
  Period({dik::kUp});
  const std::uint32_t before = clock.Now();
  Frame({dik::kLeftShift});
  EXPECT_EQ(clock.Now() - before, 17u);
  EXPECT_EQ(HeroLocation.ScreenY, WorldMaxY);
  EXPECT_EQ(HeroLocation.ScreenX, 1);
  EXPECT_EQ(HeroLocation.TileY, 11);
}

TEST_F(MapTaskTest, BoardingAndLeavingTheShip) {
  ShipLocation = At(1, 1, 11, 6);
  SetTile(ShipLocation, kSea);
  SetTile(At(1, 1, 12, 6), kSea);
  music->ShipBgm = 7;
  // Tune 3 plays before boarding, so that leaving the ship can be seen to bring it back after the
  // ship's own tune 7.
  music->PlayBgm(3);
  Period({dik::kRight});  // the ship blocks walking: it is boarded by examining
  EXPECT_EQ(HeroLocation.TileX, 10);
  Period({dik::kReturn});
  EXPECT_EQ(Party.TravelMode, kByShip);
  EXPECT_TRUE(SamePlace(HeroLocation, ShipLocation));
  EXPECT_EQ(HeroLocation.Facing, kRight);
  EXPECT_TRUE(game->FadeInPending);
  EXPECT_EQ(music->CurrentBgm, 7);
  Period({dik::kReturn});  // held on: the button must be released first
  EXPECT_EQ(Party.TravelMode, kByShip);
  // Sailing on to column 12 also releases the confirm button, which makes the next press count.
  Period({dik::kRight});
  EXPECT_EQ(HeroLocation.TileX, 12);
  Period();
  Period({dik::kReturn});  // onto the grass at (13, 6)
  EXPECT_EQ(Party.TravelMode, kOnFoot);
  EXPECT_EQ(HeroLocation.TileX, 13);
  EXPECT_EQ(ShipLocation.TileX, 12);
  EXPECT_EQ(ShipLocation.Facing, kRight);
  EXPECT_EQ(music->CurrentBgm, 3);
}

// Each case has a single obstacle on the tile ahead, so a refusal can be traced to it. The hero
// must stay aboard at column 10.
TEST_F(MapTaskTest, TheShipIsNotLeftOntoWaterCharactersOrTheAirship) {
  struct Case {
    const char* name;
    std::uint8_t ahead;
    int event;   // a picture on the tile ahead, or −1
    bool airship;
  };
  const Case cases[] = {{"water", kSea, -1, false},
                        {"impassable", kWoods, -1, false},
                        {"character", kGrass, 1, false},
                        {"airship", kGrass, -1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    delete Top<TVnEventTask>();  // the character examined in the case before
    for (TVnEventBuffer& buffer : game->EventBuffers()) ClearAllEventLists(buffer);
    HeroLocation = ShipLocation = At(1, 1, 10, 6);
    HeroLocation.Facing = kRight;
    SetTile(HeroLocation, kSea);
    const TVnLocation ahead = At(1, 1, 11, 6);
    SetTile(ahead, c.ahead);
    if (c.event >= 0) AddEvent(ahead, c.event);
    // In the other cases the airship is parked on a distant screen, where it cannot be the reason
    // for the refusal.
    AirshipLocation = c.airship ? ahead : At(5, 5, 1, 0);
    Party.SetTravelMode(kByShip);
    // Releases the confirm button held in the case before; without this the press below would be
    // ignored and the test would pass for the wrong reason.
    Period();
    Period({dik::kReturn});
    EXPECT_EQ(Party.TravelMode, kByShip);
    EXPECT_EQ(HeroLocation.TileX, 10);
  }
}

// The hero starts at row 6, boards the airship at row 5, flies up to row 4 and gets off onto the
// ship at row 3. The airship stays behind at row 4, and the hero is on foot afterwards, not aboard
// the ship.
TEST_F(MapTaskTest, TheAirshipFliesOverAnythingAndLandsOnTheShip) {
  AirshipLocation = At(1, 1, 10, 5);
  ShipLocation = At(1, 1, 10, 3);
  SetTile(At(1, 1, 10, 4), kWoods);
  Period({dik::kUp});
  Period({dik::kReturn});
  ASSERT_EQ(Party.TravelMode, kByAirship);
  Period({dik::kUp});
  EXPECT_EQ(HeroLocation.TileY, 4);  // over the woods
  Period({dik::kReturn});            // no land ahead for landing: the ship is there, on grass
  EXPECT_EQ(Party.TravelMode, kOnFoot);
  EXPECT_TRUE(SamePlace(HeroLocation, ShipLocation));
  EXPECT_EQ(AirshipLocation.TileY, 4);
}

// Walking into the person puts it in the queue, and the hero stays at column 10. One frame and
// then seven more make up the 32 ticks of the period, at whose end the event starts.
TEST_F(MapTaskTest, ATouchedEventStartsAtThePeriodsEndAndStaysQueuedWhileItRuns) {
  TVnEvent& person = AddEvent(At(1, 1, 11, 6), 1, kStandStill, kTouchTrigger);
  Period({dik::kRight});
  EXPECT_EQ(HeroLocation.TileX, 10);
  EXPECT_EQ(Started(), nullptr);
  Frame();  // within the period nothing starts
  EXPECT_EQ(Started(), nullptr);
  for (int i = 0; i < 7; ++i) Frame();
  ASSERT_EQ(Started(), &person);
  EXPECT_EQ(map->Progress, -1);
  EXPECT_EQ(TouchEventQueue.Count(), 1) << "the entry stays until the event's own task ends";
  Frame();  // the script ends at once, and its task empties the queue
  EXPECT_EQ(game->TaskStack().Top(), map);
  EXPECT_EQ(TouchEventQueue.Count(), 0);
  EXPECT_FALSE(person.Running);
}

// The inactive event and the one without a touch trigger stand first in the queue, so the third
// can start only if both are dropped. The one entry left is that of the running event.
TEST_F(MapTaskTest, TheQueueDropsEntriesThatDoNotStartByTouch) {
  TVnEvent& hidden = AddEvent(At(1, 1, 3, 3), 1, kStandStill, kTouchTrigger);
  hidden.Active = false;
  TVnEvent& talker = AddEvent(At(1, 1, 4, 3), 1, kStandStill, 0);
  TVnEvent& toucher = AddEvent(At(1, 1, 5, 3), 1, kStandStill, kTouchTrigger);
  TouchEventQueue.Clear();
  for (TVnEvent* e : {&hidden, &talker, &toucher}) TouchEventQueue.AddTouched(e);
  Period();
  EXPECT_EQ(Started(), &toucher);
  EXPECT_EQ(TouchEventQueue.Count(), 1);
}

TEST_F(MapTaskTest, StopKeepsTouchEventsWaitingButExaminingWorks) {
  TVnEvent& person = AddEvent(At(1, 1, 11, 6), 1, kStandStill, kTouchTrigger);
  HeroLocation.Facing = kRight;
  TouchEventQueue.AddTouched(&person);
  Period({dik::kStop});
  EXPECT_EQ(Started(), nullptr);
  // The person is both in the queue and ahead of the hero. Since Stop holds the queue back, it is
  // the confirm button that starts it here.
  Period({dik::kStop, dik::kReturn});
  EXPECT_EQ(Started(), &person);
}

TEST_F(MapTaskTest, ExaminingStartsTheEventAheadWhichTurnsToTheHero) {
  GraphicControl->TurnEvents = true;
  TVnEvent& person = AddEvent(At(1, 1, 10, 5), 1);
  HeroLocation.Facing = kUp;
  Period({dik::kReturn});  // a new map task waits for the button to be released
  EXPECT_EQ(Started(), nullptr);
  Period();
  Period({dik::kReturn});
  ASSERT_EQ(Started(), &person);
  // The person stands at row 5 and the hero below it at row 6, so turning to the hero means facing
  // down.
  EXPECT_EQ(person.Location.Facing, kDown);
  EXPECT_TRUE(person.Running);
  // Towards the next screen nothing is examined, not even the tile underfoot.
  delete Top<TVnEventTask>();
  HeroLocation = At(1, 1, 10, 0);
  HeroLocation.Facing = kUp;
  // An event on the hero's own tile would show up as started if the examined place fell back to
  // the hero's location at the screen's edge.
  AddEvent(HeroLocation, kNoGraphic);
  Period();
  Period({dik::kReturn});
  EXPECT_EQ(Started(), nullptr);
}

TEST_F(MapTaskTest, TheMenuOpensOnFootAndFromVehiclesOnlyWhenAllowed) {
  const auto menuOpen = [this] { return Top<TVnCommandMenuTask>() != nullptr; };
  Period();
  Period({dik::kEscape});
  EXPECT_TRUE(menuOpen());
  EXPECT_EQ(game->DisplayMode, kDisplayCommandMenu);
  Frame();
  Frame({dik::kEscape});  // closes the menu, and キャンセル stays held
  Frame({dik::kEscape});
  EXPECT_EQ(Top<TVnMapTask>(), map);
  EXPECT_EQ(game->DisplayMode, kDisplayMap);
  Period({dik::kEscape});  // held through: not again
  EXPECT_FALSE(menuOpen());
  HeroLocation = ShipLocation = At(1, 1, 10, 6);
  SetTile(HeroLocation, kSea);
  Party.SetTravelMode(kByShip);
  Period();
  Period({dik::kEscape});
  EXPECT_FALSE(menuOpen());
  // The refused press must not stay behind as a request, or the menu could open later, once it is
  // allowed.
  EXPECT_FALSE(map->MenuRequest);
  GameSwitches.VehicleCommandMode = true;
  Period();
  Period({dik::kEscape});
  EXPECT_TRUE(menuOpen());
}

// Two steps reach the threshold of 2 in each case, and only the first case may lead to a battle.
// The threshold is drawn afresh even when no battle follows.
TEST_F(MapTaskTest, RandomEncountersAreCountedInSteps) {
  struct Case {
    const char* name;
    int group;
    bool battlesOn;
    int travel;
    bool battle;
  };
  const Case cases[] = {{"group", 3, true, kOnFoot, true},
                        {"no group", kNoEncounter, true, kOnFoot, false},
                        {"battles off", 3, false, kOnFoot, false},
                        {"airship", 3, true, kByAirship, false}};
  gamefolder::EnemyRecord enemy;
  enemy.hp = 20;
  enemy.abilities = {0};
  std::vector<gamefolder::EnemyGroupRecord> groups;
  // One enemy to a group, named after the group's number, so that the name tells which group was
  // taken.
  for (const char* name : {"G0", "G1", "G2", "G3"}) {
    enemy.name = name;
    groups.push_back({enemy});
  }
  const gamefolder::Bytes table = gamefolder::EncodeEnemies(groups);
  std::copy(table.begin(), table.end(), EnemyTable.begin());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game->TaskStack().Clear();
    game->SetDisplayMode(kDisplayMap);
    // A new map task for each case starts with no steps counted and a threshold drawn from 17 to
    // 32.
    map = &game->TaskStack().Push<TVnMapTask>();
    EXPECT_EQ(game->StepCount, 0);
    EXPECT_GE(game->EncounterThreshold, 17);
    EXPECT_LE(game->EncounterThreshold, 32);
    // The drawn threshold is never below 17, so finding 17 or more after the two steps proves a
    // new draw.
    game->EncounterThreshold = 2;
    EncounterMap[static_cast<std::size_t>(HeroLocation.ScreenIndex())] = static_cast<std::uint8_t>(c.group);
    GameSwitches.BattlesOn = c.battlesOn;
    Party.SetTravelMode(c.travel);
    music->BgmPlaying = true;
    // One step left and one right count as two and bring the hero back to the same tile and screen
    // for the next case.
    Period({dik::kLeft});
    Period({dik::kRight});
    EXPECT_EQ(game->StepCount, 0);
    EXPECT_GE(game->EncounterThreshold, 17);
    EXPECT_EQ(map->BattlePending, c.battle);
    // The second step only marks the battle as pending; its task is on the stack after the
    // following period.
    Period();
    if (c.battle) {
      ASSERT_NE(Top<TVnBattleTask>(), nullptr);
      ASSERT_NE(EnemyGroup, nullptr);
      ASSERT_FALSE(EnemyGroup->Enemies.empty());
      EXPECT_EQ(EnemyGroup->Enemies[0]->Name, "G3");
      EXPECT_FALSE(music->BgmPlaying);
      EXPECT_EQ(map->Progress, -1);
    } else {
      EXPECT_EQ(Top<TVnMapTask>(), map);
    }
  }
}

// The guard starts at column 5 and goes left in the first, third and fifth period, so each column
// is seen twice.
TEST_F(MapTaskTest, EventsMoveEverySecondPeriod) {
  TVnEvent& guard = AddEvent(At(1, 1, 5, 2), 4, kPatrolHorizontal);
  std::vector<int> columns;
  for (int i = 0; i < 6; ++i) {
    Period();
    columns.push_back(guard.Location.TileX);
  }
  EXPECT_EQ(columns, (std::vector<int>{4, 4, 3, 3, 2, 2}));
}

TEST_F(MapTaskTest, F5WritesTheQuickSaveAndF7LoadsItBack) {
  const std::string quickSave = QuickSavePath(game->Folder);
  const std::uint8_t f5 = dik::kF1 + fkey::kF5, f7 = dik::kF1 + fkey::kF7;
  Frame({f5});
  ASSERT_TRUE(IsRegularFile(quickSave));
  const std::string first = ReadBytes(quickSave);
  Gold = 777;
  // F5 is down in two frames running, so this is no new press and the changed gold must not reach
  // the file. After a frame without the key it counts again.
  Frame({f5});  // only the press counts
  EXPECT_EQ(ReadBytes(quickSave), first);
  Frame();
  Frame({f5});
  EXPECT_NE(ReadBytes(quickSave), first);

  Gold = 5;
  Period({dik::kRight});
  EXPECT_EQ(HeroLocation.TileX, 11);
  // The load wins over the step asked for in the same period: the hero is back at column 10, where
  // the save was made, and has not moved on to 11.
  Period({f7, dik::kRight});
  EXPECT_EQ(Gold, 777);
  EXPECT_EQ(HeroLocation.TileX, 10);
  ASSERT_EQ(game->TaskStack().Count(), 1u);
  EXPECT_NE(Top<TVnMapTask>(), nullptr);
}

}  // namespace
}  // namespace vn::testing
