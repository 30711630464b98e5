#include "player/game/gameparts.h"

#include "player/ddpalette.h"
#include "player/directdraw.h"
#include "player/game/gameswitches.h"
#include "player/game/hintline.h"
#include "player/game/rpg.h"
#include "player/graphiccontrol.h"
#include "player/snapshot.h"

namespace vn {

void InstallGameParts(TVnRPG& game) {
  // Each part sets its own hooks here.
  game.Hooks.DrawHint = [&game] {
    HintLine.DrawHint(game.Host().GameClock.Now(), game.DisplayMode, GameSwitches.HintOn);
  };
  game.Hooks.ShowBgmToggle = [&game](bool on) { HintLine.ShowBgmToggle(on, game.Host().GameClock.Now()); };
  game.Hooks.ShowSoundToggle = [&game](bool on) { HintLine.ShowSoundToggle(on, game.Host().GameClock.Now()); };
  game.Hooks.SaveSnapshot = [&game] {
    TVnDirectDraw& display = GraphicControl->Display();
    SaveSnapshot(*display.BackBuffer(), display.Palette()->GetAllEntries(), GraphicControl->SnapshotWithHint,
                 game.Host().ProgramFolder);
  };
}

}  // namespace vn
