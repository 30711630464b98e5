// A running game on the world map: a clean screen of grass around the hero,
// no events, vehicles far away and no encounters. An event added here has a
// script that only ends.
#pragma once

#include "player/game/game_fixture.h"
#include "player/game/gameswitches.h"
#include "player/game/maptask.h"
#include "player/game/records/enemy.h"
#include "player/game/records/party.h"
#include "player/game/script/eventtask.h"
#include "player/game/world/event.h"
#include "player/game/world/leftoverimages.h"
#include "player/game/maptask.h"
#include "player/game/world/position.h"
#include "player/game/world/worldmap.h"
#include "support/maplocation.h"
#include "tools/demo/demoterrain.h"

namespace vn::testing {

inline constexpr std::uint8_t kGrass = demo::kGrassPattern, kSea = demo::kSeaPattern,
                              kWoods = demo::kWoodsPattern;  // woods: the airship only

class FieldTest : public GameTest {
 protected:
  FieldTest() {
    game->OpenGame(folder.Path());
    WorldMap.fill(kGrass);
    for (TVnEventBuffer& buffer : game->EventBuffers()) {
      ClearAllEventLists(buffer);
      buffer.Stream.assign(16, ':');  // past any page header: an end
    }
    EncounterMap.fill(kNoEncounter);
    HeroLocation = At(1, 1, 10, 6);
    ShipLocation = At(5, 5, 0, 0);
    AirshipLocation = At(5, 5, 1, 0);
    Party.SetTravelMode(kOnFoot);
    game->TaskStack().Clear();
    game->SetDisplayMode(kDisplayMap);
    map = &game->TaskStack().Push<TVnMapTask>();
    game->FadeInPending = false;
  }
  static TVnLocation At(int sx, int sy, int tx, int ty) { return MapLocation(sx, sy, tx, ty); }
  static void SetTile(const TVnLocation& l, std::uint8_t pattern) {
    WorldMap[static_cast<std::size_t>(l.ScreenIndex() * kScreenTiles + l.TileY * kScreenTilesX + l.TileX)] = pattern;
  }
  static TVnLocation Ahead(const TVnLocation& from, int direction) {
    TVnLocation a;
    StepLocationCopy(from, direction, a);
    a.Moving = 0;
    return a;
  }

  // An active event with one page standing at `l` (its home).
  TVnEvent& AddEvent(const TVnLocation& l, int graphic, int move = kStandStill, int trigger = 0) {
    auto e = std::make_unique<TVnEvent>();
    e->Buffer = &game->EventBuffers()[static_cast<std::size_t>(BlockOf(l))];
    for (std::size_t p = 1; p < kEventPages; ++p) {
      e->Pages[p].Header = {kNoItemCondition, 0, kNoFlagCondition, kNoGoldCondition & 0xFF, kNoGoldCondition >> 8, 0, 0, 0};
    }
    std::array<std::uint8_t, 8>& h = e->Pages[0].Header;
    h[0] = static_cast<std::uint8_t>(ScreenNumber(l) & 0xFF);
    h[1] = static_cast<std::uint8_t>(ScreenNumber(l) >> 8);
    h[2] = TileNumber(l);
    h[5] = static_cast<std::uint8_t>(graphic);
    h[6] = static_cast<std::uint8_t>(move);
    h[7] = static_cast<std::uint8_t>(trigger);
    PutAtHome(*e);
    SetMoveStart(*e);
    TVnEvent& added = *e;
    ScreenEventList(game->EventBuffers(), l).Add(std::move(e));
    return added;
  }

  // One frame that completes a tile period (the first after a start completes at once).
  void Period(std::initializer_list<std::uint8_t> keys = {}) { Frame(keys, kTilePeriod); }

  // The event whose script the map task started: its task is on top.
  TVnEvent* Started() {
    TVnEventTask* task = Top<TVnEventTask>();
    return task ? task->Event : nullptr;
  }

  TVnMapTask* map = nullptr;
};

}  // namespace vn::testing
