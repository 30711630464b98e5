// Where the hero and the vehicles stand on the world map, the step state every
// moving thing shares, and the single-tile step with the world's wrap-around and
// edge rules. The values live in the world's state (worldstate.h).
#pragma once

#include <cstdint>

#include "player/formats/location.h"

namespace vn {

// The hero (with the boarded vehicle), the vehicles while not boarded, and the
// return point.
extern TVnLocation& HeroLocation;
extern TVnLocation& ShipLocation;
extern TVnLocation& AirshipLocation;
extern TVnLocation& ReturnLocation;

// Pixel progress 0..31 of the step in progress, shared by everything that moves.
extern std::int32_t& StepOffset;
// Walking-animation frame, 0 or 1.
extern std::uint8_t& AnimationPhase;
// The largest screen column and row of the world proper.
extern std::int32_t& WorldMaxX;
extern std::int32_t& WorldMaxY;

// Sets WorldMaxX and WorldMaxY from the world-size byte of the player file;
// only its low four bits count, so the world never reaches beyond the map.
void SetWorldSize(std::uint8_t b);

// The pixel position of the location's tile within its screen, lagging behind
// the tile by the step still to go while Moving.
int PixelX(const TVnLocation& location);
int PixelY(const TVnLocation& location);

// Moves the location one tile in direction 0..3 (crossing screen edges, wrapping
// around the world, blocked at the map's edges and at the world's far side from
// outside) and faces it that way. Any other direction changes nothing. Neither
// touches Moving or PatrolDir.
TVnLocation& StepLocation(TVnLocation& location, int direction);
// The same on a copy of `source`, written to `destination`.
void StepLocationCopy(const TVnLocation& source, int direction, TVnLocation& destination);

}  // namespace vn
