#include "player/game/script/yesnotask.h"

#include "player/game/gamewindows.h"
#include "player/game/script/eventtask.h"

namespace vn {

namespace {
constexpr int kNoLine = 1;
}  // namespace

TVnYesNoTask::TVnYesNoTask(TVnTaskStack& stack, TVnEventTask& eventTask)
    : TVnSelectTask(stack, Windows().YesNoWindow), EventTask(&eventTask) {}

TVnYesNoTask::~TVnYesNoTask() {
  Windows().YesNoWindow.SetVisible(false);
  if (Decided && Windows().YesNoWindow.Cursor == kNoLine) EventTask->SkipToElse();
}

}  // namespace vn
