#include "player/app/mainform.h"

namespace vn {

TMainForm* MainForm = nullptr;

void TMainForm::FormActivate() {
  // Runs once for the life of the form.
  GameStarter start = std::move(start_);
  start_ = nullptr;
  if (start) start(*this);
}

void TMainForm::FormDestroy() {
  GameStopper stop = std::move(stop_);
  stop_ = nullptr;
  if (stop) stop();
}

}  // namespace vn
