#include "player/game/menu/windowcontrol.h"

#include <algorithm>

#include "player/game/menu/window.h"

namespace vn {

TVnWindowControl::TVnWindowControl(TVnWindowCanvas& canvas, DisplayModeSource displayMode)
    : canvas_(canvas), displayMode_(std::move(displayMode)) {}

TVnWindowControl::~TVnWindowControl() { HideAll(); }

void TVnWindowControl::Remove(TVnWindow* window) {
  const auto it = std::find(windows_.begin(), windows_.end(), window);
  if (it != windows_.end()) windows_.erase(it);
}

void TVnWindowControl::MoveToFront(TVnWindow* window) {
  Remove(window);
  windows_.push_back(window);
}

void TVnWindowControl::HideAll() {
  // Taken out first: a window that a DoHide shows lands in the new list and
  // stays shown, instead of being listed as visible while left out.
  std::vector<TVnWindow*> hidden;
  hidden.swap(windows_);
  for (TVnWindow* window : hidden) {
    if (!window->visible_) continue;  // a DoHide before hid it already
    window->visible_ = false;
    window->DoHide();
  }
}

void TVnWindowControl::DrawAll() {
  for (std::size_t i = 0; i < windows_.size(); ++i) windows_[i]->Draw();
}

}  // namespace vn
