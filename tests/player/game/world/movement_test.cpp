/*
 * Checks which steps the hero and the events may take, and how the movement kinds of events choose
 * them. The fixture supplies a screen of grass with the hero at tile (10, 6); each test adds sea,
 * events or vehicles around it and calls the movement functions directly, without running frames.
 * Nothing completes a step between calls, so a test that needs a fresh Moving flag clears it
 * itself.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "player/game/records/item.h"
#include "player/game/world/field_fixture.h"
#include "player/game/world/movement.h"

namespace vn::testing {
namespace {

using MovementTest = FieldTest;

// Counts tiles along both axes, so one step changes it by exactly 1. The screens are ignored,
// which makes it meaningful only for two places on the same screen.
int Distance(const TVnLocation& a, const TVnLocation& b) {
  return std::abs(a.TileX - b.TileX) + std::abs(a.TileY - b.TileY);
}

TEST_F(MovementTest, FixedMapPicturesDecideByTheirOwnPattern) {
  const TVnLocation ahead = Ahead(HeroLocation, kRight);
  AddEvent(ahead, 70);  // pattern 70: the airship only
  EXPECT_FALSE(CanHeroMove(kRight));
  Party.SetTravelMode(kByAirship);
  // The ground is grass at first, so the refusal on foot comes from the event's picture. For the
  // airship, sea is put beneath it, and the step is still allowed.
  SetTile(ahead, kSea);
  EXPECT_TRUE(CanHeroMove(kRight));
}

// CanHeroMove does more than answer: when the key is held it also opens the door by replacing the
// picture of its page. A refused call leaves picture 59 in place.
TEST_F(MovementTest, ALockedDoorOpensOnlyWithItsKey) {
  TVnEvent& door = AddEvent(Ahead(HeroLocation, kRight), 59);
  EXPECT_FALSE(CanHeroMove(kRight));
  EXPECT_EQ(door.Page().Graphic(), 59);
  ItemTable[40].Kind = kKindKey;
  ItemTable[40].Value = 1;
  ASSERT_TRUE(Belongings.AddItem(40));
  EXPECT_TRUE(CanHeroMove(kRight));
  EXPECT_EQ(door.Page().Graphic(), kNoGraphic);
}

TEST_F(MovementTest, VehiclesBlockOnTheirScreenButNotAcrossTheEdge) {
  ShipLocation = Ahead(HeroLocation, kRight);
  EXPECT_FALSE(CanHeroMove(kRight));
  AirshipLocation = Ahead(HeroLocation, kLeft);
  EXPECT_FALSE(CanHeroMove(kLeft));
  // From the last column, a step to the right leads to tile 0 of the next screen. An event and the
  // ship both stand there, yet neither is looked at across the edge.
  HeroLocation = At(1, 1, 19, 6);
  AddEvent(At(2, 1, 0, 6), 1);
  ShipLocation = At(2, 1, 0, 6);
  EXPECT_TRUE(CanHeroMove(kRight));
}

TEST_F(MovementTest, EventsKeepToTheirGroundAndScreen) {
  struct Case {
    std::uint8_t own, ahead;
    bool moves;
  };
  // An event on sea stays on sea, and one on other ground may enter grass but neither sea nor
  // woods. An event that stands in woods can therefore leave them but not go further in.
  const Case cases[] = {{kGrass, kGrass, true}, {kGrass, kSea, false}, {kSea, kSea, true},
                        {kSea, kGrass, false},  {kWoods, kGrass, true}, {kWoods, kWoods, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << int(c.own) << " to " << int(c.ahead));
    // The event of the previous case would otherwise still stand in the same list on the same
    // tile.
    for (TVnEventBuffer& buffer : game->EventBuffers()) ClearAllEventLists(buffer);
    TVnEvent& e = AddEvent(At(1, 1, 3, 3), 1, kRandomWalk);
    SetTile(e.Location, c.own);
    SetTile(At(1, 1, 4, 3), c.ahead);
    EXPECT_EQ(CanEventMove(e, kRight), c.moves);
  }
  TVnEvent& edge = AddEvent(At(1, 1, 0, 8), 1, kRandomWalk);
  // Column 0 is the edge, so a step left would leave the screen. The step right is refused next,
  // because the hero stands on that tile.
  EXPECT_FALSE(CanEventMove(edge, kLeft));
  HeroLocation = At(1, 1, 1, 8);
  EXPECT_FALSE(CanEventMove(edge, kRight));
  EXPECT_FALSE(CanEventMove(edge, kUp) && FindEventAt(ScreenEventList(game->EventBuffers(), edge.Location),
                                                      Ahead(edge.Location, kUp)) >= 0);
}

TEST_F(MovementTest, ARandomWalkMovesAQuarterOfTheTimeAndNeverOntoWater) {
  // Sea along the top row, directly above the event, gives the walk a direction it must refuse.
  for (int x = 0; x < kScreenTilesX; ++x) SetTile(At(1, 1, x, 0), kSea);
  TVnEvent& e = AddEvent(At(1, 1, 5, 1), 1, kRandomWalk);
  HeroLocation = At(1, 1, 15, 10);
  int steps = 0;
  for (int i = 0; i < 400; ++i) {
    const TVnLocation before = e.Location;
    RandomWalk(e);
    steps += e.Location.Moving;
    EXPECT_EQ(Distance(before, e.Location), e.Location.Moving ? 1 : 0);
    EXPECT_NE(e.Location.TileY, 0);
    // Clearing the flag lets the next round count only a step made by its own call.
    e.Location.Moving = 0;
  }
  // The bounds allow for chance: of 400 calls, more than a tenth but fewer than a quarter must
  // lead to a step.
  EXPECT_GT(steps, 40);
  EXPECT_LT(steps, 100);
}

TEST_F(MovementTest, APatrolTurnsAtObstaclesAndPausesThere) {
  SetTile(At(1, 1, 2, 4), kSea);
  SetTile(At(1, 1, 5, 4), kSea);
  TVnEvent& e = AddEvent(At(1, 1, 4, 4), 1, kPatrolHorizontal);
  std::vector<int> xs;
  for (int i = 0; i < 6; ++i) {
    PatrolHorizontal(e);
    xs.push_back(e.Location.TileX);
  }
  // The patrol starts to the left from tile 4, between sea at 2 and 5. It reaches 3, spends a call
  // turning there, returns to 4, turns again, and goes back to 3, where it turns once more.
  EXPECT_EQ(xs, (std::vector<int>{3, 3, 4, 4, 3, 3}));
  // Boxed in: it only turns, facing each way in turn.
  SetTile(At(1, 1, 2, 6), kSea);
  SetTile(At(1, 1, 4, 6), kSea);
  TVnEvent& boxed = AddEvent(At(1, 1, 3, 6), 1, kPatrolHorizontal);
  std::vector<int> facings;
  for (int i = 0; i < 3; ++i) {
    PatrolHorizontal(boxed);
    facings.push_back(boxed.Location.Facing);
    EXPECT_FALSE(boxed.Location.Moving);
  }
  EXPECT_EQ(facings, (std::vector<int>{kLeft, kRight, kLeft}));
}

TEST_F(MovementTest, AnApproachingEventClosesInDiagonallyThenTouches) {
  HeroLocation = At(1, 1, 10, 6);
  TVnEvent& e = AddEvent(At(1, 1, 9, 5), 1, kApproachHero, kTouchTrigger);
  TouchEventQueue.Clear();
  // From (9, 5) the hero at (10, 6) is two tiles away, one on each axis. Either axis brings the
  // event next to him, so the test checks the distance and not the tile.
  Approach(e);
  EXPECT_TRUE(e.Location.Moving);
  EXPECT_EQ(Distance(e.Location, HeroLocation), 1);
  EXPECT_TRUE(TouchEventQueue.Empty());
  Approach(e);
  EXPECT_FALSE(e.Location.Moving);
  EXPECT_EQ(TouchEventQueue.Count(), 1);
  // Touching also turns the event: one step from its tile in the direction it faces must land on
  // the hero.
  TVnLocation faced = e.Location;
  StepLocation(faced, e.Location.Facing);
  EXPECT_TRUE(SamePlace(faced, HeroLocation));
}

TEST_F(MovementTest, ABoxedApproachTakesTheFallbackAndAFleeGrowsTheDistance) {
  HeroLocation = At(1, 1, 10, 6);
  // Water on the hero's side and above: only down or left remain.
  SetTile(At(1, 1, 8, 5), kSea);
  TVnEvent& e = AddEvent(At(1, 1, 8, 6), 1, kApproachHero);
  // The event is in the hero's row, so right is the one direct way, and this closes it.
  SetTile(At(1, 1, 9, 6), kSea);
  Approach(e);
  EXPECT_TRUE(e.Location.Moving);
  EXPECT_TRUE((e.Location.TileX == 8 && e.Location.TileY == 7) || (e.Location.TileX == 7 && e.Location.TileY == 6));
  TVnEvent& shy = AddEvent(At(1, 1, 12, 8), 1, kFleeHero);
  for (int i = 0; i < 3; ++i) {
    // The event starts at distance 2 + 2 = 4 and must reach 5, 6 and 7, with no call that stands
    // still or comes nearer.
    const int before = Distance(shy.Location, HeroLocation);
    Flee(shy);
    EXPECT_EQ(Distance(shy.Location, HeroLocation), before + 1);
  }
}

}  // namespace
}  // namespace vn::testing
