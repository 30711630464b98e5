// Who may step onto which tile, and how the events of the hero's screen move
// by their page's way of moving.
#pragma once

namespace vn {

struct TVnEvent;

// Whether a party travelling in `travelMode` (0 on foot, 1 ship, 2 airship)
// may enter ground of `terrainClass`.
bool TravelAllows(int terrainClass, int travelMode);

// The terrain class a vehicle meets on a tile that holds `event` (may be null):
// the tile's own class unless the event's picture decides it (a character
// blocks like class 2, a fixed map picture has its pattern's class).
int TerrainUnderEvent(const TVnEvent* event, int tileClass);

// Whether the hero (with its vehicle) may step one tile in `direction`. A
// locked door ahead opens when the party holds its key.
bool CanHeroMove(int direction);
// Whether the event may step one tile in `direction`; changes nothing.
bool CanEventMove(const TVnEvent& event, int direction);

// Each makes at most one step and sets the event's Moving to whether it stepped.
void RandomWalk(TVnEvent& event);
void PatrolHorizontal(TVnEvent& event);
void PatrolVertical(TVnEvent& event);
void Approach(TVnEvent& event);
void Flee(TVnEvent& event);

// One move of the event by its current page's way of moving.
void MoveEventByPage(TVnEvent& event);

}  // namespace vn
