#include "player/game/script/endtask.h"

#include "player/game/rpg.h"
#include "player/input/inputcontrol.h"

namespace vn {

bool TVnEndTask::Run(int&, bool& yield) {
  yield = true;
  if (InputControl && (InputControl->Current[kButtons] & (kButtonDecide | kButtonCancel)) != 0) {
    // Deletes this task: nothing of it is touched afterwards.
    Game->ResetGame();
  }
  return true;
}

}  // namespace vn
