// The ending: the closing picture stays until 決定 or キャンセル, then the
// game starts again at the title.
#pragma once

#include "player/game/task.h"

namespace vn {

class TVnEndTask : public TVnTask {
 public:
  explicit TVnEndTask(TVnTaskStack& stack) : TVnTask(stack) {}
  // Never over by itself: the reset to the title clears the stack, this task
  // included.
  bool Run(int& ticks, bool& yield) override;

 private:
  // The key that closed the last text is often still down when the closing
  // picture comes: only a press after the keys were let go ends it.
  bool released_ = false;
};

}  // namespace vn
