/*
 * Checks how events on a map screen are loaded, given a page, found, queued, reset and drawn. Most
 * tests write a small event file through Load, change the global game state (gold, flags, party,
 * vehicles) and then call the function under test on the returned list. Page choice also has side
 * effects: a change of page can send the event home and put an image of its old look into
 * GarbageList, which the tests read through `left`. The game state is global, so a test sets the
 * values it depends on before it selects a page.
 */
#include "player/game/world/event.h"

#include <gtest/gtest.h>

#include <vector>

#include "player/game/gamedatatest.h"
#include "player/game/gamestate.h"
#include "player/game/records/eventflags.h"
#include "player/game/records/item.h"
#include "player/game/records/party.h"
#include "player/game/records/player.h"
#include "player/game/script/eventfile.h"
#include "player/game/world/leftoverimages.h"
#include "support/maplocation.h"
#include "support/recordingcanvas.h"
#include "tools/gamefolder/events.h"

namespace vn {
namespace {

using gamefolder::BlankPage;
using gamefolder::ConditionPage;
using gamefolder::EventFileBuilder;
using gamefolder::EventPage;
using gamefolder::HomePage;
using gamefolder::PageConditions;
using gamefolder::PageHeader;
using gamefolder::Script;

class EventTest : public GameDataTest {
 protected:
  // Loads events, each given as its four page headers, all at home on screen
  // (2, 1); returns that screen's list.
  TVnEventList& Load(const std::vector<std::array<PageHeader, 4>>& events) {
    // The events go through a real file and the real loader, so the lists have the same shape as
    // in a game. Each page's script consists of an end alone. A second call loads into the same
    // buffer, and the page test relies on list[0] then being the newly loaded event.
    EventFileBuilder file;
    for (const auto& headers : events) {
      std::array<EventPage, 4> pages;
      for (int p = 0; p < 4; ++p) pages[static_cast<std::size_t>(p)] = {headers[static_cast<std::size_t>(p)], Script().End()};
      file.Event(pages);
    }
    file.Raw(gamefolder::Bytes(4, ':'));
    gamefolder::WriteFile(folder / "Ivent00.dat", file.bytes());
    LoadEventFile(buffer, folder / "Ivent00.dat");
    // Screens are numbered by row within a block of 8 × 8, so column 2 of row 1 is list 10. This
    // has to agree with the (2, 1) in the HomePage headers, or the returned list would not hold
    // the events.
    return buffer.Lists[1 * 8 + 2];
  }

  // The three blank pages are never chosen, so such an event stays on page 0 whatever the gold,
  // flags or items are.
  static std::array<PageHeader, 4> Simple(int tileX, int tileY, std::uint8_t graphic = 5, std::uint8_t move = 0,
                                          std::uint8_t trigger = 0) {
    return {HomePage(2, 1, tileX, tileY, graphic, move, trigger), BlankPage(), BlankPage(), BlankPage()};
  }

  static TVnLocation Tile(int sx, int sy, int tx, int ty) { return MapLocation(sx, sy, tx, ty); }

  TVnEventBuffer buffer;
  // The images events left behind (the game data's reset empties the list).
  const std::vector<std::unique_ptr<TVnGarbage>>& left = GarbageList.Items();
};

// Each case loads one event and compares the page chosen under one fixed state: 500 gold, flag 7
// set, members 0 and 2, item 3 carried and item 9 equipped. Pages are judged from the highest
// down, and page 0 is what remains when no other page holds.
TEST_F(EventTest, TheHighestPageWhoseConditionsHoldIsChosen) {
  ItemTable[9].Kind = 1;  // a weapon
  Players[2].Graphic = 12;
  const PageHeader none = BlankPage();
  // Page 0 carries the home position and is the fallback, so an expected 0 in the table means that
  // none of the three pages given here held.
  const auto event = [](PageHeader p1, PageHeader p2, PageHeader p3) {
    return std::array<PageHeader, 4>{HomePage(2, 1, 0, 0, 5), p1, p2, p3};
  };
  const auto page = [](PageConditions c) { return ConditionPage(c, 6); };
  // Gold is a minimum: with 500 held, 500 passes and 501 fails. Members is a bit mask: 0b101 asks
  // for members 0 and 2, who are present, while 0b111 also asks for member 1, who is not. The
  // conditions of one page must all hold together.
  const struct {
    const char* what;
    std::array<PageHeader, 4> headers;
    int expected;
  } cases[] = {
      {"blank pages are never chosen", event(none, none, none), 0},
      {"no condition but gold 0 always holds", event(page({.gold = 0}), none, none), 1},
      {"gold exactly equal", event(page({.gold = 500}), none, none), 1},
      {"gold one short", event(page({.gold = 501}), none, none), 0},
      {"a later page wins", event(page({.gold = 0}), page({.gold = 100}), none), 2},
      {"page 3 over page 2", event(none, page({.gold = 0}), page({.gold = 0})), 3},
      {"a failing page 3 leaves page 2", event(none, page({.gold = 0}), page({.gold = 9999})), 2},
      {"flag set", event(page({.flag = 7}), none, none), 1},
      {"flag clear", event(page({.flag = 8}), none, none), 0},
      {"flag beyond the flags is never set", event(page({.flag = 201}), none, none), 0},
      {"flag 255", event(page({.flag = 255}), none, none), 0},
      {"members present", event(page({.members = 0b101}), none, none), 1},
      {"a member missing", event(page({.members = 0b111}), none, none), 0},
      {"item held", event(page({.item = 3}), none, none), 1},
      {"item equipped by a member", event(page({.item = 9}), none, none), 1},
      {"item nowhere", event(page({.item = 4}), none, none), 0},
      {"item beyond the table", event(page({.item = 200}), none, none), 0},
      {"all conditions together", event(page({.item = 3, .members = 1, .flag = 7, .gold = 500}), none, none), 1},
      {"all but one", event(page({.item = 3, .members = 1, .flag = 8, .gold = 500}), none, none), 0},
  };
  for (const auto& c : cases) {
    // Resetting for each case keeps items, flags and equipment from carrying over, so all the
    // state the table relies on has to be set again below.
    ResetGameState();
    Players[2].Graphic = 12;
    ItemTable[9].Kind = 1;
    Gold = 500;
    SetEventFlag(7, true);
    // Members 0 and 2 fill the first two places, and 255 marks an empty one.
    const std::uint8_t members[4] = {0, 2, 255, 255};
    Party.SetMembers(members);
    Belongings.AddItem(3);
    // Item 9 is not added to the belongings, so the case that asks for it can pass only through
    // this equipment.
    Players[2].SetEquipment(1, 9);
    TVnEventList& list = Load({c.headers});
    TVnEvent& e = list[0];
    SelectEventPage(e);
    EXPECT_EQ(e.CurrentPage, c.expected) << c.what;
    // PreviousPage is the page left by the selection. A freshly loaded event starts on page 0, so
    // it is 0 here even when page 3 is chosen.
    EXPECT_EQ(e.PreviousPage, 0) << c.what;
  }
}

// The condition of page 1 holds from the start, so the Active flag alone decides whether
// SelectPages moves the event on.
TEST_F(EventTest, InactiveEventsKeepTheirPage) {
  TVnEventList& list = Load({{HomePage(2, 1, 0, 0, 5), ConditionPage({.gold = 0}, 6), BlankPage(), BlankPage()}});
  list[0].Active = false;
  SelectPages(list);
  EXPECT_EQ(list[0].CurrentPage, 0);
  list[0].Active = true;
  SelectPages(list);
  EXPECT_EQ(list[0].CurrentPage, 1);
}

TEST_F(EventTest, TurningIntoAFixedPictureSendsTheEventHomeAndLeavesItsImage) {
  // With no gold only page 1 holds, so the first selection gives the walking character and the
  // chest has to wait for the 100 gold.
  Gold = 0;
  // A walking character (page 1, picture 5) that becomes a chest (page 2, picture 70, standing still)
  // once 100 gold is held.
  TVnEventList& list = Load({{HomePage(2, 1, 3, 4, 1), ConditionPage({.gold = 0}, 5, kRandomWalk),
                              ConditionPage({.gold = 100}, 70, kStandStill), BlankPage()}});
  TVnEvent& e = list[0];
  SelectEventPage(e);
  ASSERT_EQ(e.CurrentPage, 1);
  EXPECT_TRUE(left.empty());
  // The event is moved off its home tile (3, 4) and given a distinct look, so that both the return
  // home and the copied image can be recognised.
  e.Location.TileX = 8;
  e.Location.Facing = kLeft;
  e.Location.Moving = 1;
  e.Running = true;
  AnimationPhase = 1;

  SelectEventPage(e);  // the same page: nothing changes
  EXPECT_EQ(e.Location.TileX, 8);
  EXPECT_EQ(e.Location.Facing, kLeft);

  Gold = 100;
  SelectEventPage(e);
  ASSERT_EQ(e.CurrentPage, 2);
  EXPECT_EQ(e.PreviousPage, 1);
  ASSERT_EQ(left.size(), 1u);
  // The image keeps the state from before the change: tile 8, facing left, and picture 5 of the
  // old page instead of 70. It must therefore be taken before the event is sent home.
  EXPECT_EQ(left[0]->Location.TileX, 8);
  EXPECT_EQ(left[0]->Location.Facing, kLeft);
  EXPECT_EQ(left[0]->Graphic, 5);
  EXPECT_EQ(left[0]->Phase, 1);
  EXPECT_TRUE(left[0]->Running);
  EXPECT_TRUE(left[0]->TransparentPattern);
  EXPECT_EQ(e.Location.TileX, 3);
  EXPECT_EQ(e.Location.TileY, 4);
  EXPECT_EQ(e.Location.Moving, 0);
  EXPECT_EQ(e.Location.Facing, kDown);
}

// Walks one event through pages 1, 2 and 3 as gold goes from 0 to 50 to 60. A new page sets the
// facing and patrol direction, but the tile stays 9 because none of the three pictures is a fixed
// one; for the same reason no image is left behind.
TEST_F(EventTest, ANewPageSetsItsMoveStartOnly) {
  Gold = 0;
  TVnEventList& list = Load({{HomePage(2, 1, 3, 4, 1), ConditionPage({.gold = 0}, 5, kPatrolVertical),
                              ConditionPage({.gold = 50}, 99, kStandStill), ConditionPage({.gold = 60}, 120, 0)}});
  TVnEvent& e = list[0];
  e.Location.TileX = 9;
  e.Location.Facing = kRight;
  SelectEventPage(e);
  EXPECT_EQ(e.Location.PatrolDir, kDown);
  EXPECT_EQ(e.Location.Facing, kDown);
  EXPECT_EQ(e.Location.TileX, 9);  // not a fixed picture: stays where it is
  Gold = 50;
  SelectEventPage(e);  // picture 99 is no fixed picture either
  EXPECT_EQ(e.Location.TileX, 9);
  Gold = 60;
  SelectEventPage(e);  // a picture above 99 counts as 99
  EXPECT_EQ(e.Page().Graphic(), kNoGraphic);
  EXPECT_EQ(e.Location.TileX, 9);
  EXPECT_TRUE(left.empty());
}

// A search ends at the first event on the tile, even an inactive one, so event 0 hides the active
// event 1. FindEventAt gives an index or -1 and compares the screen too; FindEventAtTile gives a
// pointer or nullptr and takes just the tile.
TEST_F(EventTest, FindingEventsOnATile) {
  TVnEventList& list = Load({Simple(1, 1), Simple(1, 1), Simple(2, 2), Simple(4, 4), Simple(4, 4)});
  list[0].Active = false;
  list[3].Active = false;
  EXPECT_EQ(FindEventAt(list, Tile(2, 1, 1, 1)), -1);  // the first one there is inactive
  EXPECT_EQ(FindEventAt(list, Tile(2, 1, 2, 2)), 2);
  EXPECT_EQ(FindEventAt(list, Tile(3, 1, 2, 2)), -1);  // another screen
  EXPECT_EQ(FindEventAt(list, Tile(2, 1, 4, 5)), -1);
  EXPECT_EQ(FindEventAtTile(list, 2, 2), &list[2]);
  // Event 4 is active, but the inactive event 3 comes before it on the same tile.
  EXPECT_EQ(FindEventAtTile(list, 4, 4), nullptr);
  EXPECT_EQ(FindEventAtTile(list, 7, 7), nullptr);
}

// The first active event with the automatic trigger is returned, in list order. Travelling by ship
// does not prevent this, the airship does.
TEST_F(EventTest, AutomaticEventsAreFoundUnlessThePartyFlies) {
  TVnEventList& list = Load({Simple(1, 1, 5, 0, kTouchTrigger), Simple(2, 2, 5, 0, kAutoTrigger),
                             Simple(3, 3, 5, 0, kAutoTrigger)});
  EXPECT_EQ(FindAutoEvent(list), &list[1]);
  list[1].Active = false;
  EXPECT_EQ(FindAutoEvent(list), &list[2]);
  Party.TravelMode = kByShip;
  EXPECT_EQ(FindAutoEvent(list), &list[2]);
  Party.TravelMode = kByAirship;
  EXPECT_EQ(FindAutoEvent(list), nullptr);
}

TEST_F(EventTest, TheTouchQueueRefusesEventsUnderParkedVehiclesAndWhileFlying) {
  TVnEventList& list = Load({Simple(1, 1), Simple(2, 2), Simple(3, 3)});
  // The ship is parked on the second event and the airship on the third, which leaves the first as
  // the one event that can be queued.
  ShipLocation = Tile(2, 1, 2, 2);
  AirshipLocation = Tile(2, 1, 3, 3);
  EXPECT_TRUE(TouchEventQueue.AddTouched(&list[0]));
  EXPECT_FALSE(TouchEventQueue.AddTouched(&list[1]));
  EXPECT_FALSE(TouchEventQueue.AddTouched(&list[2]));
  EXPECT_TRUE(TouchEventQueue.AddTouched(&list[0]));  // twice is allowed
  Party.TravelMode = kByAirship;
  EXPECT_FALSE(TouchEventQueue.AddTouched(&list[0]));
  // Event 0 was accepted twice before the flight began. Remove takes out one entry per call, so
  // the second is still at the front afterwards.
  ASSERT_EQ(TouchEventQueue.Count(), 2);
  TouchEventQueue.Remove(&list[0]);
  EXPECT_EQ(TouchEventQueue.Count(), 1);
  EXPECT_EQ(TouchEventQueue.Front(), &list[0]);
}

TEST_F(EventTest, ResettingABlockRestoresPagesAndHomesButSparesOneEvent) {
  TVnEventList& list = Load({Simple(1, 1, 58, kPatrolHorizontal), Simple(2, 2, 59)});
  Gold = 0;
  // Both events are disturbed in the same way, so that any difference after the reset comes from
  // the exception alone.
  for (int i = 0; i < 2; ++i) {
    TVnEvent& e = list[i];
    e.Pages[0].SetGraphic(kNoGraphic);  // an opened door
    e.Location = Tile(2, 1, 9, 9);
    e.Location.Moving = 1;
    e.Active = false;
    e.Running = true;
    e.CurrentPage = 0;
  }
  ResetEventPagesExcept(buffer, &list[1]);
  EXPECT_EQ(list[0].Page().Graphic(), 58);
  EXPECT_EQ(list[0].Location.TileX, 1);
  EXPECT_EQ(list[0].Location.Moving, 0);
  // A horizontal patrol starts to the left, so the reset has set the start of the movement again
  // as well as the place.
  EXPECT_EQ(list[0].Location.PatrolDir, kLeft);
  EXPECT_TRUE(list[0].Active);
  EXPECT_FALSE(list[0].Running);
  EXPECT_EQ(list[1].Page().Graphic(), kNoGraphic);
  EXPECT_EQ(list[1].Location.TileX, 9);
  EXPECT_FALSE(list[1].Active);
  ResetEventPages(buffer);
  EXPECT_EQ(list[1].Page().Graphic(), 59);
  EXPECT_TRUE(list[1].Active);
}

// Both events stand on tile 7, away from home. The active one stays there, while the inactive one
// is switched on and put back on its home tile 2.
TEST_F(EventTest, ActivatingSendsOnlyInactiveEventsHome) {
  TVnEventList& list = Load({Simple(1, 1), Simple(2, 2)});
  list[0].Location.TileX = 7;
  list[1].Location.TileX = 7;
  list[1].Active = false;
  ActivateAll(list);
  EXPECT_EQ(list[0].Location.TileX, 7);
  EXPECT_TRUE(list[1].Active);
  EXPECT_EQ(list[1].Location.TileX, 2);
}

TEST_F(EventTest, ScreenListsAndTheEventsOwnList) {
  TVnEventBuffers buffers;
  TVnEventList& list = Load({Simple(1, 1)});
  EXPECT_EQ(&GetScreenList(buffer, 1 * 32 + 2), &list);
  // Only the place within the block counts: row 9 and column 10 leave 1 and 2 when divided by 8,
  // which is list 10 again.
  EXPECT_EQ(&GetScreenList(buffer, 9 * 32 + 10), &list);  // the same place in another block
  EXPECT_EQ(&GetEventList(list[0]), &list);
  // The world has 4 × 4 blocks. Screen (10, 9) is in block column 1 and row 1, so buffer 5, and at
  // (2, 1) inside it, so list 10. Screen (31, 31) gives the last buffer, 15, and its last list,
  // 63.
  EXPECT_EQ(&ScreenEventList(buffers, Tile(10, 9, 0, 0)), &buffers[1 + 1 * 4].Lists[1 * 8 + 2]);
  EXPECT_EQ(&ScreenEventList(buffers, Tile(31, 31, 0, 0)), &buffers[15].Lists[63]);
}

TEST_F(EventTest, DrawsActiveEventsWhereTheyStand) {
  TVnEventList& list = Load({Simple(1, 1, 5, kRandomWalk), Simple(2, 2, 70, kStandStill), Simple(3, 3, 71, kFleeHero),
                             Simple(4, 4, 5), Simple(5, 5, 250)});
  list[0].Location.Moving = 1;
  list[0].Location.Facing = kRight;
  list[0].Running = true;
  list[3].Active = false;
  StepOffset = 8;
  AnimationPhase = 1;
  testsupport::RecordingCanvas canvas;
  DrawEvents(list, canvas);
  // Five events are loaded and the fourth is inactive, so canvas.events[3] is list[4].
  ASSERT_EQ(canvas.events.size(), 4u);
  const auto& walker = canvas.events[0];
  // Tile 1 starts at pixel 32. A moving event already has its target tile, so it is drawn one tile
  // back plus the StepOffset of 8, at x = 8.
  EXPECT_EQ(walker.x, 32 + 8 - 32);
  EXPECT_EQ(walker.y, 32);
  EXPECT_EQ(walker.graphic, 5);
  EXPECT_EQ(walker.facing, kRight);
  EXPECT_EQ(walker.phase, 1);
  EXPECT_TRUE(walker.turned);
  EXPECT_TRUE(walker.transparentPattern);
  // The event that stands still is drawn without the transparent pattern, while the walking and
  // the fleeing one have it.
  EXPECT_FALSE(canvas.events[1].transparentPattern);
  EXPECT_FALSE(canvas.events[1].turned);
  EXPECT_TRUE(canvas.events[2].transparentPattern);
  EXPECT_EQ(canvas.events[3].graphic, kNoGraphic);  // 250 draws as 99
  StopMoving(list);
  EXPECT_EQ(list[0].Location.Moving, 0);
}

}  // namespace
}  // namespace vn
