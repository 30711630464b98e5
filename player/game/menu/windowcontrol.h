// The window list: the visible windows from back to front. Drawing them all
// draws the window shown or brought forward last on top.
#pragma once

#include <functional>
#include <vector>

#include "player/game/displaymode.h"

namespace vn {

class TVnWindow;
class TVnWindowCanvas;

class TVnWindowControl {
 public:
  // Tells which display mode the game is in; the few windows that depend on
  // it ask here.
  using DisplayModeSource = std::function<TVnDisplayMode()>;

  // The windows draw on `canvas`, which must outlive the list. Without a
  // display mode source the mode counts as the title's.
  explicit TVnWindowControl(TVnWindowCanvas& canvas, DisplayModeSource displayMode = {});
  // The windows are deleted before the list; any still shown are hidden
  // here so that none is left pointing into a list that is gone.
  ~TVnWindowControl();
  TVnWindowControl(const TVnWindowControl&) = delete;
  TVnWindowControl& operator=(const TVnWindowControl&) = delete;

  // Hides every window, back-most first (each one's DoHide runs once); the
  // list is empty afterwards, apart from windows that a DoHide showed.
  void HideAll();
  // Draws the listed windows from the back-most to the front-most.
  void DrawAll();

  // Back-most first. The list does not own the windows.
  const std::vector<TVnWindow*>& Windows() const { return windows_; }
  TVnWindowCanvas& Canvas() const { return canvas_; }
  TVnDisplayMode DisplayMode() const { return displayMode_ ? displayMode_() : kDisplayTitle; }

 private:
  friend class TVnWindow;
  void Append(TVnWindow* window) { windows_.push_back(window); }
  void Remove(TVnWindow* window);
  void MoveToFront(TVnWindow* window);

  TVnWindowCanvas& canvas_;
  DisplayModeSource displayMode_;
  std::vector<TVnWindow*> windows_;
};

}  // namespace vn
