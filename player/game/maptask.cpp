/*
 * Runs the field while the party walks, sails or flies. Run collects button requests on each call
 * and advances the tile clock; when a period completes, RunPeriod offers the turn to battle,
 * events, menu, examining and walking in that order, and the first that starts something ends it.
 * Battles, scripts, the menu and screen changes are pushed as tasks above this one. The hero's
 * location, the touch queue and the step count are shared state outside the task, so they must be
 * consistent before a push.
 */
#include "player/game/maptask.h"

#include "player/common/helpers.h"
#include "player/display/ddpalette.h"
#include "player/display/directdraw.h"
#include "player/display/graphiccontrol.h"
#include "player/game/battle/battletask.h"
#include "player/game/gameswitches.h"
#include "player/game/menu/commandtask.h"
#include "player/game/records/enemy.h"
#include "player/game/records/party.h"
#include "player/game/rpg.h"
#include "player/game/script/eventtask.h"
#include "player/game/world/event.h"
#include "player/game/world/leftoverimages.h"
#include "player/game/world/movement.h"
#include "player/game/world/position.h"
#include "player/game/world/scroll.h"
#include "player/game/world/worldmap.h"
#include "player/input/inputcontrol.h"
#include "player/music/music.h"

namespace vn {

namespace {

bool Held(std::uint8_t button) { return (InputControl->Current[kButtons] & button) != 0; }

TVnEventList& HeroScreenList() { return ScreenEventList(Game->EventBuffers(), HeroLocation); }

int EncounterGroupHere() { return EncounterGroupAt(HeroLocation.ScreenX, HeroLocation.ScreenY); }

// The threshold is a number of steps: if Random gives 3, the encounter falls due when the count
// reaches 20.
void NewEncounterThreshold() { Game->EncounterThreshold = Random(16) + 17; }

// The first of up, right, down, left that is held; kNoDirection for none.
int HeldDirection() {
  const std::uint8_t held = InputControl->Current[kDirections];
  if (held & kDirectionUp) return kUp;
  if (held & kDirectionRight) return kRight;
  if (held & kDirectionDown) return kDown;
  if (held & kDirectionLeft) return kLeft;
  return kNoDirection;
}

}  // namespace

TVnMapTask::TVnMapTask(TVnTaskStack& stack) : TVnTask(stack) {
  Game->StepCount = 0;
  NewEncounterThreshold();
}

void TVnMapTask::StartEvent(TVnEvent& event) {
  // Leaves the task as if a tile had just been finished: no offset, and the next Run completes a
  // period at once. Arming the latches keeps a button still held from the event from acting
  // immediately afterwards.
  StepOffset = 0;
  Progress = -1;
  ArmLatches();
  ExamineRequest = false;
  Stack().Push<TVnEventTask>(event);
}

bool TVnMapTask::Run(int& ticks, bool& yield) {
  yield = true;
  const bool commandsAllowed = Party.TravelMode == kOnFoot || GameSwitches.VehicleCommandMode;
  if (Held(kButtonCancel) && commandsAllowed) {
    // The request stays set until a period completes, so a short press in the middle of a tile is
    // not lost.
    if (MenuLatch == 0) MenuRequest = true;
  } else {
    MenuLatch = 0;
  }
  if (Held(kButtonDecide)) {
    if (ExamineLatch == 0) ExamineRequest = true;
  } else {
    ExamineLatch = 0;
  }
  if (InputControl->FunctionKeyPressed(fkey::kF5)) {
    Game->QuickSave();
  } else if (InputControl->FunctionKeyPressed(fkey::kF7)) {
    // The load may delete this task: nothing of it is touched afterwards.
    Game->QuickLoad();
    return true;
  }

  bool complete = false;
  if (Progress == -1) {
    Progress = 0;
    complete = true;
  } else {
    // Surplus ticks carry over: 30 plus 5 gives 35, which completes the period and leaves 3. A
    // very long tick count still completes only one period per call.
    Progress += ticks;
    if (Progress >= kTilePeriod) {
      complete = true;
      StopMoving(HeroScreenList());
    }
  }
  Progress %= kTilePeriod;
  StepOffset = Progress;
  if (!complete) return true;
  // Comes after the offset is stored, because a handler may set StepOffset to 0 and Progress to
  // -1, and copying Progress later would spoil the offset.
  RunPeriod(Held(kButtonStop));
  return true;
}

bool TVnMapTask::RunPeriod(bool stopHeld) {
  // Moving still set here means the step begun in an earlier period has now ended, so the event on
  // the reached tile is queued before the flag is cleared.
  if (HeroLocation.Moving) Game->QueueEventUnderHero();
  HeroLocation.Moving = 0;
  RemoveTouched();

  if (StartBattleIfDue()) return true;
  // Holding the stop button holds back automatic and touched events, but not an event examined
  // with the decide button.
  if (!stopHeld) {
    if (TVnEvent* automatic = FindAutoEvent(HeroScreenList())) {
      StartEvent(*automatic);
      return true;
    }
  }
  if (StartQueuedEvent(stopHeld)) return true;
  if (OpenMenu()) return true;
  if (Examine(stopHeld)) return true;
  if (Walk()) return true;
  MoveEvents();
  CountPoisonAndEncounters();
  return false;
}

bool TVnMapTask::StartBattleIfDue() {
  if (!BattlePending) return false;
  // Cleared before the checks, so an encounter that cannot happen here is dropped, not kept for a
  // later tile.
  BattlePending = false;
  const int group = EncounterGroupHere();
  if (Party.TravelMode != kOnFoot || group == kNoEncounter) return false;
  StepOffset = 0;
  Progress = -1;
  ArmLatches();
  ExamineRequest = false;
  // The map tune comes back after the battle.
  if (SoundControl) SoundControl->BgmPlaying = false;
  Stack().Push<TVnBattleTask>(group, false);
  return true;
}

bool TVnMapTask::StartQueuedEvent(bool stopHeld) {
  // The queue is left untouched in these cases; its entries wait until the button is released or
  // the party has landed.
  if (stopHeld || Party.TravelMode == kByAirship) return false;
  while (!TouchEventQueue.Empty()) {
    TVnEvent& first = *TouchEventQueue.Front();
    if (first.Active && first.Page().Trigger() == kTouchTrigger) {
      // The entry stays: the event task empties the queue when it ends.
      StartEvent(first);
      return true;
    }
    // Entries that are inactive or whose page no longer has the touch trigger are thrown away
    // until a usable one comes to the front.
    TouchEventQueue.PopFront();
  }
  return false;
}

bool TVnMapTask::OpenMenu() {
  if (!MenuRequest) return false;
  // Taken back before the vehicle check, so a refused request does not open the menu later.
  MenuRequest = false;
  if (Party.TravelMode != kOnFoot && !GameSwitches.VehicleCommandMode) return false;
  ExamineRequest = false;
  Progress = -1;
  MenuLatch = 2;
  Stack().Push<TVnCommandMenuTask>();
  if (SoundControl) SoundControl->PlayDecideSe();
  return true;
}

bool TVnMapTask::Examine(bool stopHeld) {
  if (!ExamineRequest) return false;
  ExamineRequest = false;
  TVnEventList& list = HeroScreenList();
  SelectPages(list);
  // Repeats the period's earlier search now that SelectPages has run; an automatic event found
  // here goes before the examined one.
  if (!stopHeld) {
    if (TVnEvent* automatic = FindAutoEvent(list)) {
      StartEvent(*automatic);
      return true;
    }
  }
  TVnLocation ahead;
  StepLocationCopy(HeroLocation, HeroLocation.Facing, ahead);
  // At a screen edge facing outwards nothing is examined, not even an event on the hero's own
  // tile.
  if (!SameScreen(ahead, HeroLocation)) return false;
  int k = FindEventAt(list, ahead);
  const auto terrainAhead = [&] {
    const int tile = GetTileAttribute(WorldMap, ahead.ScreenIndex(), ahead.TileX, ahead.TileY);
    return TerrainUnderEvent(k >= 0 ? &list[k] : nullptr, tile);
  };
  // Vehicles come before events: on foot, a vehicle on the tile ahead is boarded even if an event
  // is there too. A ship that cannot land falls through to examining, while the airship returns in
  // either case.
  switch (Party.TravelMode) {
    case kOnFoot:
      if (SamePlace(ahead, AirshipLocation)) {
        Board(kByAirship);
        return true;
      }
      if (SamePlace(ahead, ShipLocation)) {
        Board(kByShip);
        return true;
      }
      break;
    case kByShip:
      if (terrainAhead() == kLand && !SamePlace(ahead, AirshipLocation)) {
        LeaveVehicle(ahead);
        return true;
      }
      break;
    default:
      // Nothing is examined from the air.
      if (terrainAhead() != kLand) return false;
      LeaveVehicle(ahead);
      return true;
  }
  const bool eventAhead = k >= 0;
  // With no event ahead, the one under the hero is tried. Only an event ahead is turned to face
  // the hero.
  if (!eventAhead) k = FindEventAt(list, HeroLocation);
  if (k < 0) return false;
  TVnEvent& event = list[k];
  if (eventAhead && GraphicControl->TurnEvents) event.Location.Facing = ReverseDirection(HeroLocation.Facing);
  StartEvent(event);
  return true;
}

void TVnMapTask::Board(int travelMode) {
  const TVnLocation& vehicle = travelMode == kByShip ? ShipLocation : AirshipLocation;
  StepOffset = 0;
  // The whole vehicle location is copied over the hero's, so the facing has to be saved first and
  // put back.
  const std::uint8_t facing = HeroLocation.Facing;
  HeroLocation = vehicle;
  HeroLocation.Facing = facing;
  Party.SetTravelMode(travelMode);
  GraphicControl->Display().Palette()->FadeOut();
  if (SoundControl) {
    // LeaveVehicle plays this tune again, so it must be stored before the vehicle's tune starts.
    SoundControl->SavedMapBgm = SoundControl->CurrentBgm;
    SoundControl->PlayBgm(travelMode == kByShip ? SoundControl->ShipBgm : SoundControl->AirshipBgm);
  }
  Game->FadeInPending = true;
  Game->QueueEventUnderHero();
  ArmLatches();
}

void TVnMapTask::LeaveVehicle(const TVnLocation& ahead) {
  // The vehicle is picked while the travel mode still tells which one it is; further down the mode
  // becomes on foot.
  TVnLocation& vehicle = Party.TravelMode == kByShip ? ShipLocation : AirshipLocation;
  StepOffset = 0;
  // The vehicle stays on the hero's tile, so this copy must come before the hero moves ahead.
  vehicle = HeroLocation;
  HeroLocation = ahead;
  Party.SetTravelMode(kOnFoot);
  GraphicControl->Display().Palette()->FadeOut();
  if (SoundControl) SoundControl->PlayBgm(SoundControl->SavedMapBgm);
  Game->FadeInPending = true;
  Game->QueueEventUnderHero();
  ArmLatches();
}

bool TVnMapTask::Walk() {
  // Also wears the latch off while the button stays down: 2, 1, 0 over two calls, after which a
  // held decide button counts as a new request. The menu latch has no such countdown.
  if (ExamineLatch > 0) --ExamineLatch;
  AnimationPhase ^= 1;
  const int direction = HeldDirection();
  if (direction == kNoDirection) {
    HeroLocation.Moving = 0;
    return false;
  }
  // Set before the movement test, so a blocked hero still turns.
  HeroLocation.Facing = static_cast<std::uint8_t>(direction);
  HeroLocation.Moving = 1;
  if (!CanHeroMove(direction)) {
    HeroLocation.Moving = 0;
    TVnLocation ahead;
    StepLocationCopy(HeroLocation, direction, ahead);
    TVnEventList& list = HeroScreenList();
    const int k = FindEventAt(list, ahead);
    // Bumping into an event queues it; StartQueuedEvent decides in a later period whether it has
    // the touch trigger.
    if (k >= 0) TouchEventQueue.AddTouched(&list[k]);
    return false;
  }
  ++Game->StepCount;
  // The step is tried on the real location and undone if it leaves the screen. The copy was taken
  // with Moving at 1, so the flag must be cleared after restoring it, or the next period would
  // treat the step as finished.
  const TVnLocation before = HeroLocation;
  StepLocation(HeroLocation, direction);
  if (SameScreen(before, HeroLocation)) return false;
  // The scroll task makes the move into the next screen.
  HeroLocation = before;
  HeroLocation.Moving = 0;
  Stack().Push<TVnScrollTask>();
  return true;
}

void TVnMapTask::MoveEvents() {
  // Events get a move in every second period that reaches this point; periods that start something
  // do not flip the toggle.
  if (EventMoveToggle == 0) {
    for (const auto& event : HeroScreenList()) MoveEventByPage(*event);
  }
  EventMoveToggle = (EventMoveToggle + 1) % 2;
}

void TVnMapTask::CountPoisonAndEncounters() {
  // Moving is set here only if Walk has just taken a step, so standing still or bumping costs no
  // poison step.
  if (HeroLocation.Moving && Party.PoisonStep()) GraphicControl->Display().Palette()->Blink();
  if (Game->StepCount < Game->EncounterThreshold) return;
  // Count and threshold start afresh even where no battle can follow, as in a vehicle. A battle
  // that is due waits for the next period, when the hero has arrived on the tile.
  Game->StepCount = 0;
  NewEncounterThreshold();
  if (GameSwitches.BattlesOn && EncounterGroupHere() != kNoEncounter && Party.TravelMode == kOnFoot) {
    BattlePending = true;
  }
}

}  // namespace vn
