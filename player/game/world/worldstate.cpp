/*
 * Holds the one world state and binds the global names to its members, so a write through
 * HeroLocation changes World, and assigning a whole new World leaves the names valid.
 */
#include "player/game/world/worldstate.h"

#include "player/game/world/position.h"

namespace vn {

TVnWorldState World;

TVnLocation& HeroLocation = World.HeroLocation;
TVnLocation& ShipLocation = World.ShipLocation;
TVnLocation& AirshipLocation = World.AirshipLocation;
TVnLocation& ReturnLocation = World.ReturnLocation;
std::int32_t& WorldMaxX = World.WorldMaxX;
std::int32_t& WorldMaxY = World.WorldMaxY;
TVnWorldMap& WorldMap = World.WorldMap;
TVnTouchEventQueue& TouchEventQueue = World.TouchEventQueue;
TVnGarbageList& GarbageList = World.GarbageList;

}  // namespace vn
