/*
 * Decides who may enter a tile and moves events by their page. For the hero, CanHeroMove only
 * gives the answer and the caller makes the step; for events, MoveEventByPage picks a way of
 * moving, which asks CanEventMove and then steps through StepEvent. Both tests try the step on a
 * copy of the location first, so the world's wrap and edge rules apply to them too. All event
 * checks go through the list of the screen the mover stands on.
 */
#include "player/game/world/movement.h"

#include <array>
#include <cstdlib>

#include "player/common/helpers.h"
#include "player/game/records/item.h"
#include "player/game/records/party.h"
#include "player/game/rpg.h"
#include "player/game/world/event.h"
#include "player/game/world/position.h"
#include "player/game/world/worldmap.h"
#include "player/music/music.h"

namespace vn {

namespace {

constexpr int kFirstDoor = 58, kLastDoor = 61;

int TileClass(const TVnLocation& l) { return GetTileAttribute(WorldMap, l.ScreenIndex(), l.TileX, l.TileY); }

// Takes pictures 64..98 only, 64 being entry 0 of the table; callers sort out characters and 99
// beforehand.
int PatternClassOfGraphic(int graphic) {
  return PatternAttribute(ObjectPatternTable[static_cast<std::size_t>(graphic - kFirstMapGraphic)]);
}

void StepEvent(TVnEvent& event, int direction) {
  StepLocation(event.Location, direction);
  event.Location.Moving = 1;
}

// Takes the first direction of `order` that is possible; `order` holds
// kNoDirection where a preference does not apply.
void StepFirstPossible(TVnEvent& event, const std::array<bool, 4>& possible, const std::array<int, 8>& order) {
  for (int d : order) {
    // The d < 4 test drops the kNoDirection entries. The last four entries of each order name
    // every direction, so the event stands still only when no step is possible.
    if (d < 4 && possible[static_cast<std::size_t>(d)]) {
      StepEvent(event, d);
      return;
    }
  }
  event.Location.Moving = 0;
}

std::array<bool, 4> PossibleSteps(const TVnEvent& event) {
  std::array<bool, 4> possible{};
  for (int d = 0; d < 4; ++d) possible[static_cast<std::size_t>(d)] = CanEventMove(event, d);
  return possible;
}

int If(bool condition, int direction) { return condition ? direction : kNoDirection; }

// Serves both patrols, since the direction comes from PatrolDir and not from the page. Blocked on
// its way right, the event faces right, gets left as its PatrolDir and stands; the next call tries
// left. Without a patrol direction it just stands.
void Patrol(TVnEvent& event) {
  const int d = event.Location.PatrolDir;
  if (CanEventMove(event, d)) {
    StepEvent(event, d);
    return;
  }
  if (d < 4) {
    event.Location.Facing = static_cast<std::uint8_t>(d);
    event.Location.PatrolDir = static_cast<std::uint8_t>(ReverseDirection(d));
  }
  event.Location.Moving = 0;
}

}  // namespace

bool TravelAllows(int terrainClass, int travelMode) {
  switch (terrainClass) {
    case kLand:
      return travelMode != kByShip;
    case kWater:
      return travelMode != kOnFoot;
    case kAirshipOnly:
      return travelMode == kByAirship;
    default:
      return true;
  }
}

int TerrainUnderEvent(const TVnEvent* event, int tileClass) {
  if (!event) return tileClass;
  const int g = event->Page().Graphic();
  if (g < kFirstMapGraphic) return kAirshipOnly;
  if (g == kNoGraphic) return tileClass;
  return PatternClassOfGraphic(g);
}

bool CanHeroMove(int direction) {
  TVnLocation ahead;
  StepLocationCopy(HeroLocation, direction, ahead);
  // A step refused by the map's edge leaves the copy on the same tile.
  if (SamePlace(ahead, HeroLocation)) return false;
  // On another screen only the tile's class is tested; events and vehicles there do not block.
  if (SameScreen(ahead, HeroLocation)) {
    if (Party.TravelMode != kByShip && SamePlace(ahead, ShipLocation)) return false;
    if (Party.TravelMode != kByAirship && SamePlace(ahead, AirshipLocation)) return false;
    TVnEventList& list = ScreenEventList(Game->EventBuffers(), HeroLocation);
    const int k = FindEventAt(list, ahead);
    if (k >= 0) {
      TVnEventPage& page = list[k].Page();
      const int g = page.Graphic();
      // Doors must be tested before characters, because 58..61 also lie below 64. Picture 60 needs
      // key item 60 - 58 = 2. The opened door gets picture 99, so the tile's own class then
      // decides.
      if (g >= kFirstDoor && g <= kLastDoor) {
        if (!Belongings.HasKeyItem(g - kFirstDoor)) return false;
        page.SetGraphic(kNoGraphic);
        if (SoundControl) SoundControl->PlayDoorSe();
      } else if (g < kFirstMapGraphic) {
        return false;
      } else if (g != kNoGraphic) {
        // A fixed map picture decides by its own pattern, whatever lies below.
        if (page.Move() != kStandStill) return false;
        return TravelAllows(PatternClassOfGraphic(g), Party.TravelMode);
      }
    }
  }
  return TravelAllows(TileClass(ahead), Party.TravelMode);
}

bool CanEventMove(const TVnEvent& event, int direction) {
  if (direction < 0 || direction > 3) return false;
  TVnLocation ahead;
  StepLocationCopy(event.Location, direction, ahead);
  if (!SameScreen(ahead, event.Location) || SamePlace(ahead, event.Location)) return false;
  const int c = TileClass(event.Location), d = TileClass(ahead);
  // From land or airship-only ground an event may step only onto land, and from water only onto
  // water. From any other class the ground sets no limit.
  if ((c == kLand || c == kAirshipOnly) && d != kLand) return false;
  if (c == kWater && d != kWater) return false;
  if (SamePlace(ahead, HeroLocation)) return false;
  // Events never leave their screen, so its list is that of where it stands.
  return FindEventAt(ScreenEventList(Game->EventBuffers(), event.Location), ahead) < 0;
}

// The first draw decides whether to act at all, the second picks the direction. The event turns
// that way even when the step is blocked.
void RandomWalk(TVnEvent& event) {
  if (Random(4) != 0) {
    event.Location.Moving = 0;
    return;
  }
  const int d = Random(4);
  event.Location.Facing = static_cast<std::uint8_t>(d);
  if (CanEventMove(event, d)) StepEvent(event, d);
  else event.Location.Moving = 0;
}

void PatrolHorizontal(TVnEvent& event) { Patrol(event); }
void PatrolVertical(TVnEvent& event) { Patrol(event); }

void Approach(TVnEvent& event) {
  const int dx = HeroLocation.TileX - event.Location.TileX;
  const int dy = HeroLocation.TileY - event.Location.TileY;
  // Next to the hero the event turns to it and queues itself as touched instead of stepping.
  if ((std::abs(dx) == 1 && dy == 0) || (std::abs(dy) == 1 && dx == 0)) {
    event.Location.Facing = dx == 1 ? kRight : dx == -1 ? kLeft : dy == 1 ? kDown : kUp;
    TouchEventQueue.AddTouched(&event);
    event.Location.Moving = 0;
    return;
  }
  const std::array<bool, 4> possible = PossibleSteps(event);
  // The two orders differ in which axis comes first. With the hero 3 tiles right and 2 down, the
  // first tries right, then down; the second tries down, then right. After these come the
  // remaining directions, so a blocked event may go around.
  if (Random(2) == 0) {
    StepFirstPossible(event, possible,
                      {If(dy < 0, kUp), If(dx > 0, kRight), If(dy > 0, kDown), If(dx < 0, kLeft), kUp, kRight, kDown, kLeft});
  } else {
    StepFirstPossible(event, possible,
                      {If(dy > 0, kDown), If(dx < 0, kLeft), If(dy < 0, kUp), If(dx > 0, kRight), kDown, kLeft, kUp, kRight});
  }
}

void Flee(TVnEvent& event) {
  const int dx = HeroLocation.TileX - event.Location.TileX;
  const int dy = HeroLocation.TileY - event.Location.TileY;
  const std::array<bool, 4> possible = PossibleSteps(event);
  // As in Approach with the preferences turned round: with the hero 3 right and 2 down, the first
  // order tries up, then left, the second left, then up. With both blocked, the event may even
  // step towards the hero.
  if (Random(2) == 0) {
    StepFirstPossible(event, possible,
                      {If(dy > 0, kUp), If(dx < 0, kRight), If(dy < 0, kDown), If(dx > 0, kLeft), kUp, kRight, kDown, kLeft});
  } else {
    StepFirstPossible(event, possible,
                      {If(dy < 0, kDown), If(dx > 0, kLeft), If(dy > 0, kUp), If(dx < 0, kRight), kDown, kLeft, kUp, kRight});
  }
}

void MoveEventByPage(TVnEvent& event) {
  switch (event.Page().Move()) {
    case kRandomWalk:
      RandomWalk(event);
      break;
    case kPatrolHorizontal:
      PatrolHorizontal(event);
      break;
    case kPatrolVertical:
      PatrolVertical(event);
      break;
    case kApproachHero:
      if (Random(2) == 0) RandomWalk(event);
      else Approach(event);
      break;
    case kFleeHero:
      if (Random(2) == 0) RandomWalk(event);
      else Flee(event);
      break;
    // Standing still and unknown values leave Moving as it was.
    default:
      break;
  }
}

}  // namespace vn
