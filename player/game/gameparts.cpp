/*
 * Fills the game object's hooks and the map's and events' seams with small functions that call the
 * concrete parts. Control later runs from the game, map or event code through these functions into
 * the hint line, the leftover images, saving, or a new task on the stack that was passed in.
 */
#include "player/game/gameparts.h"

#include "player/display/ddpalette.h"
#include "player/display/directdraw.h"
#include "player/game/world/event.h"
#include "player/game/script/eventtask.h"
#include "player/game/gameswitches.h"
#include "player/game/menu/hintline.h"
#include "player/game/world/leftoverimages.h"
#include "player/game/world/maptask.h"
#include "player/game/script/messagetask.h"
#include "player/game/rpg.h"
#include "player/game/records/savegame.h"
#include "player/display/graphiccontrol.h"
#include "player/display/snapshot.h"

namespace vn {

// The functions stored here, some of them outside the game object, hold it by reference, so it
// must outlive every call made through them.
void InstallGameParts(TVnRPG& game) {
  // Each part sets its own hooks here.
  game.Hooks.DrawHint = [&game] {
    // Clock, display mode and switch are read at each call, so later changes show without
    // installing again.
    HintLine.DrawHint(game.Host().GameClock.Now(), game.DisplayMode, GameSwitches.HintOn);
  };
  game.Hooks.ShowBgmToggle = [&game](bool on) { HintLine.ShowBgmToggle(on, game.Host().GameClock.Now()); };
  game.Hooks.ShowSoundToggle = [&game](bool on) { HintLine.ShowSoundToggle(on, game.Host().GameClock.Now()); };
  game.Hooks.SaveSnapshot = [&game] {
    TVnDirectDraw& display = GraphicControl->Display();
    SaveSnapshot(*display.BackBuffer(), display.Palette()->GetAllEntries(), GraphicControl->SnapshotWithHint,
                 game.Host().ProgramFolder);
  };

  game.Hooks.PushMapTask = [](TVnTaskStack& stack) { stack.Push<TVnMapTask>(); };
  game.Hooks.ClearLeftoverImages = [] { GarbageList.Clear(); };
  game.Hooks.DrawLeftoverImages = [] { GarbageList.Draw(*GraphicControl, GameSwitches.LeftoverImagesEnabled); };
  OnLeftoverImage = [](const TVnLocation& l, int graphic, bool running, bool transparent) {
    GarbageList.Add(l, graphic, running, transparent);
  };
  // The folder is read when the key is used, not now, so quick saves follow the folder that is
  // open at that moment.
  MapSeams.QuickSave = [&game] { game.SaveGame(QuickSavePath(game.Folder)); };
  MapSeams.QuickLoad = [&game] { game.LoadGame(QuickSavePath(game.Folder)); };
  MapSeams.PushEventTask = [](TVnTaskStack& stack, TVnEvent& event) { stack.Push<TVnEventTask>(event); };
  // Looks up the map's function at call time, so one replaced later is used and an empty one is
  // skipped.
  EventSeams.QuickLoad = [] {  // F7 inside an event is the map's quick load
    if (MapSeams.QuickLoad) MapSeams.QuickLoad();
  };
  game.Hooks.PushMessage = [](TVnTaskStack& stack, const std::string& text) {
    stack.Push<TVnMessageTask>(text, true, true, true);
  };
  InstallBattleParts(game);
}

}  // namespace vn
