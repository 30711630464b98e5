// The yes/no choice of an event script: "はい" goes on after the question,
// "いいえ" skips to the script's matching else.
#pragma once

#include "player/game/menu/selecttask.h"

namespace vn {

class TVnEventTask;

class TVnYesNoTask : public TVnSelectTask {
 public:
  // Shows the yes/no window; the script has made it not cancelable, so
  // キャンセル only puts the cursor on "はい".
  TVnYesNoTask(TVnTaskStack& stack, TVnEventTask& eventTask);
  // Hides the window; a decided "いいえ" skips the script to its else. A
  // choice ended undecided (ストップ, a load, a reset) leaves the script alone.
  ~TVnYesNoTask() override;

  TVnEventTask* EventTask;  // not owned
};

}  // namespace vn
