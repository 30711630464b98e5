#include "player/game/resettask.h"

#include "player/formats/errortext.h"
#include "player/game/gamewindows.h"
#include "player/game/rpg.h"

namespace vn {

bool TVnResetTask::Run(int&, bool& yield) {
  yield = true;
  if (!Started) {
    Started = true;
    Windows().MessageWindow.Lines.clear();
    return true;
  }
  try {
    // Deletes this task with the whole stack; nothing of it is touched after.
    Game->ResetGame();
  } catch (...) {
    // The reset read nothing it could use and changed nothing: report it
    // once and end here instead of failing again every frame.
    if (Game->Host().ShowError) Game->Host().ShowError(CurrentErrorText());
    return false;
  }
  return true;
}

}  // namespace vn
