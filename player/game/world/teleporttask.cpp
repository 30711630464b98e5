/*
 * Splits a script's jump over two Runs: the first calls Jump, which moves HeroLocation behind a
 * black screen and readies the new events, and the second fades in, the yield between them leaving
 * room for drawing.
 */
#include "player/game/world/teleporttask.h"

#include "player/display/ddpalette.h"
#include "player/display/directdraw.h"
#include "player/display/graphiccontrol.h"
#include "player/game/rpg.h"
#include "player/game/world/event.h"
#include "player/game/world/leftoverimages.h"

namespace vn {

TVnTeleportTask::TVnTeleportTask(TVnTaskStack& stack, unsigned screen, unsigned tile, TVnEvent& event)
    : TVnTask(stack), Target(PlaceLocation(screen, tile)), Event(&event) {}

bool TVnTeleportTask::Run(int&, bool& yield) {
  yield = true;
  if (Step == 1) {
    GraphicControl->FadeInAndRestartClock();
    return false;
  }
  Jump();
  Step = 1;
  return true;
}

void TVnTeleportTask::Jump() {
  GraphicControl->Display().Palette()->FadeOut();
  const TVnLocation old = HeroLocation;
  HeroLocation = Target;
  // A script's place is only a screen and a tile, so the hero keeps looking the way it did.
  HeroLocation.Facing = old.Facing;
  TVnEventBuffers& buffers = Game->EventBuffers();
  const int block = BlockOf(HeroLocation);
  if (block != BlockOf(old)) ResetEventPagesExcept(buffers[static_cast<std::size_t>(block)], Event);
  // Both still belong to the screen just left, so they are emptied before anything is queued for
  // the new one.
  TouchEventQueue.Clear();
  GarbageList.Clear();
  TVnEventList& list = ScreenEventList(buffers, HeroLocation);
  ActivateAll(list);
  Game->QueueEventUnderHero();
  SelectPages(list);
}

}  // namespace vn
