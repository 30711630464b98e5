#include "player/game/script/endtask.h"

#include "player/game/rpg.h"
#include "player/input/inputcontrol.h"

namespace vn {

bool TVnEndTask::Run(int&, bool& yield) {
  yield = true;
  if (!InputControl) return true;
  if ((InputControl->Current[kButtons] & (kButtonDecide | kButtonCancel)) == 0) {
    released_ = true;
  } else if (released_) {
    // Deletes this task: nothing of it is touched afterwards.
    Game->ResetGame();
  }
  return true;
}

}  // namespace vn
