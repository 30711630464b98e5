#include "player/game/script/yesnotask.h"

#include "player/game/menu/gamewindows.h"
#include "player/game/script/eventtask.h"

namespace vn {

namespace {
constexpr int kNoLine = 1;
}  // namespace

TVnYesNoTask::TVnYesNoTask(TVnTaskStack& stack, TVnEventTask& eventTask)
    : TVnSelectTask(stack, *YesNoWindow), EventTask(&eventTask) {}

TVnYesNoTask::~TVnYesNoTask() {
  YesNoWindow->SetVisible(false);
  if (Decided && YesNoWindow->Cursor == kNoLine) EventTask->SkipToElse();
}

}  // namespace vn
