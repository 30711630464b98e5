/*
 * Carries out one scripted hero step, which ends as a walk, a change of vehicle, a scroll or a
 * mere wait. The constructor asks CanHeroMove first; that refuses the tile of a parked vehicle the
 * party is not using, and the refusal is what leads to UseVehicle. Hero and vehicle trade places
 * by copying whole locations. Run has work to do only when the constructor cleared NoStep.
 */
#include "player/game/world/heromovetask.h"

#include "player/display/ddpalette.h"
#include "player/display/directdraw.h"
#include "player/display/graphiccontrol.h"
#include "player/game/records/party.h"
#include "player/game/rpg.h"
#include "player/game/world/event.h"
#include "player/game/world/eventmovetask.h"
#include "player/game/world/movement.h"
#include "player/game/world/position.h"
#include "player/game/world/scroll.h"
#include "player/game/world/worldmap.h"
#include "player/music/music.h"

namespace vn {

namespace {

void FadeOutAndLetTheMapFadeIn() {
  if (GraphicControl) GraphicControl->Display().Palette()->FadeOut();
  if (Game) Game->FadeInPending = true;
}

void Board(const TVnLocation& vehicle, int travelMode, int facing) {
  // The whole location is copied, facing included, so the hero's own facing must be set after it.
  HeroLocation = vehicle;
  HeroLocation.Facing = static_cast<std::uint8_t>(facing);
  Party.SetTravelMode(travelMode);
  FadeOutAndLetTheMapFadeIn();
  if (SoundControl) {
    // Saved before PlayBgm changes the current music; LeaveShip plays it again.
    SoundControl->SavedMapBgm = SoundControl->CurrentBgm;
    SoundControl->PlayBgm(travelMode == kByShip ? SoundControl->ShipBgm : SoundControl->AirshipBgm);
  }
  if (Game) Game->QueueEventUnderHero();
}

void LeaveShip(const TVnLocation& ahead) {
  // The ship stays where the hero stood, so this must come before HeroLocation is overwritten.
  ShipLocation = HeroLocation;
  HeroLocation = ahead;
  Party.SetTravelMode(kOnFoot);
  FadeOutAndLetTheMapFadeIn();
  if (SoundControl) SoundControl->PlayBgm(SoundControl->SavedMapBgm);
  if (Game) Game->QueueEventUnderHero();
}

// Boards or leaves a vehicle in place of a blocked step; true when it did.
// Only a place on the hero's own screen counts: a vehicle seen across the
// screen's edge would move the hero to another screen without the screen
// change.
bool UseVehicle(int direction) {
  TVnLocation ahead;
  StepLocationCopy(HeroLocation, direction, ahead);
  if (!SameScreen(ahead, HeroLocation)) return false;
  switch (Party.TravelMode) {
    case kOnFoot:
      // The airship is tested first, so it is the one boarded when both vehicles share a tile.
      if (SamePlace(ahead, AirshipLocation)) {
        Board(AirshipLocation, kByAirship, direction);
        return true;
      }
      if (SamePlace(ahead, ShipLocation)) {
        Board(ShipLocation, kByShip, direction);
        return true;
      }
      return false;
    case kByShip: {
      const TVnEventList& list = ScreenEventList(Game->EventBuffers(), HeroLocation);
      const int k = FindEventAt(list, ahead);
      const int tile = GetTileAttribute(WorldMap, ahead.ScreenIndex(), ahead.TileX, ahead.TileY);
      // A character ahead counts as kAirshipOnly, so it keeps the party aboard just as water does.
      if (TerrainUnderEvent(k >= 0 ? &list[k] : nullptr, tile) != kLand || SamePlace(ahead, AirshipLocation)) {
        return false;
      }
      LeaveShip(ahead);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

TVnHeroMoveTask::TVnHeroMoveTask(TVnTaskStack& stack, int direction) : TVnTask(stack) {
  HeroLocation.Facing = static_cast<std::uint8_t>(direction);
  // Taken after the turn: when the step is undone below, the new facing stays, and the scroll task
  // steps by it.
  const TVnLocation before = HeroLocation;
  if (CanHeroMove(direction)) {
    HeroLocation.Moving = 1;
    StepLocation(HeroLocation, direction);
  } else if (UseVehicle(direction)) {
    return;
  }
  if (!SameScreen(before, HeroLocation)) {
    // The scroll task makes the step into the next screen.
    HeroLocation = before;
    HeroLocation.Moving = 0;
    stack.Push<TVnScrollTask>();
    return;
  }
  // Also reached when the step was blocked and no vehicle was used; Run then just waits out the 32
  // ticks.
  NoStep = false;
}

bool TVnHeroMoveTask::Run(int& ticks, bool& yield) {
  if (NoStep) return false;
  yield = true;
  if (!AdvanceStep(ticks)) return true;
  HeroLocation.Moving = 0;
  return false;
}

}  // namespace vn
