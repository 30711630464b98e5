#include "player/game/gameparts.h"

#include "player/game/event.h"
#include "player/game/eventtask.h"
#include "player/game/gameswitches.h"
#include "player/game/leftoverimages.h"
#include "player/game/maptask.h"
#include "player/game/messagetask.h"
#include "player/game/rpg.h"
#include "player/graphiccontrol.h"

namespace vn {

void InstallGameParts(TVnRPG& game) {
  // Each part sets its own hooks here.
  game.Hooks.PushMapTask = [](TVnTaskStack& stack) { stack.Push<TVnMapTask>(); };
  game.Hooks.ClearLeftoverImages = [] { GarbageList.Clear(); };
  game.Hooks.DrawLeftoverImages = [] { GarbageList.Draw(*GraphicControl, GameSwitches.LeftoverImagesEnabled); };
  OnLeftoverImage = [](const TVnLocation& l, int graphic, bool running, bool transparent) {
    GarbageList.Add(l, graphic, running, transparent);
  };
  MapSeams.PushEventTask = [](TVnTaskStack& stack, TVnEvent& event) { stack.Push<TVnEventTask>(event); };
  EventSeams.QuickLoad = [] {  // F7 inside an event is the map's quick load
    if (MapSeams.QuickLoad) MapSeams.QuickLoad();
  };
  game.Hooks.PushMessage = [](TVnTaskStack& stack, const std::string& text) {
    stack.Push<TVnMessageTask>(text, true, true, true);
  };
}

}  // namespace vn
