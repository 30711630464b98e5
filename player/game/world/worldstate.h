// The world the game runs in: where the hero and the vehicles stand, the
// world's size and map, the events touched and the images they left behind.
// Opening a game starts it afresh.
#pragma once

#include <cstdint>

#include "player/formats/location.h"
#include "player/game/world/event.h"
#include "player/game/world/leftoverimages.h"
#include "player/game/world/worldmap.h"

namespace vn {

struct TVnWorldState {
  TVnLocation HeroLocation;
  TVnLocation ShipLocation;
  TVnLocation AirshipLocation;
  TVnLocation ReturnLocation;
  std::int32_t WorldMaxX = 7;  // a world-size byte of 0
  std::int32_t WorldMaxY = 7;
  TVnWorldMap WorldMap{};
  TVnTouchEventQueue TouchEventQueue;
  TVnGarbageList GarbageList;
};

extern TVnWorldState World;

}  // namespace vn
