#include "player/game/gamewindows.h"

#include <cassert>

namespace vn {

namespace {

TVnGameWindows* current = nullptr;

}  // namespace

TVnGameWindows::TVnGameWindows(TVnWindowControl& windowList) : list_(windowList) { current = this; }

// The windows themselves go after this body, last made first.
TVnGameWindows::~TVnGameWindows() {
  if (current == this) current = nullptr;
}

TVnGameWindows& Windows() {
  assert(current && "no windows: make a TVnGameWindows first");
  return *current;
}

bool WindowsExist() { return current != nullptr; }

}  // namespace vn
