// The display modes of the game object: what each frame draws, which game
// colours are loaded, and where the few windows that depend on it stand.
#pragma once

namespace vn {

enum TVnDisplayMode : int {
  kDisplayTitle = 0,
  kDisplayTitleMenu = 1,
  kDisplayMap = 2,
  kDisplayCommandMenu = 3,
  kDisplayBattle = 4,
  kDisplayEnding = 5,
  kDisplayQuitting = 6,
};

}  // namespace vn
