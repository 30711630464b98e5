// The display work of characters and enemy groups, kept behind one narrow
// interface: the battle rules run (and are tested) without a display, and the
// picture owner supplies the real one. While none is installed, nothing is
// loaded or drawn and the blocking effects return at once.
#pragma once

#include <cstdint>

#include "player/platform/clock.h"

namespace vn {

// Left, top, right, bottom; right and bottom exclusive.
struct ScreenRect {
  int Left, Top, Right, Bottom;
  bool operator==(const ScreenRect&) const = default;
};

class CharacterScreen {
 public:
  virtual ~CharacterScreen() = default;

  // Enemy pictures of a battle: each slot 0..4 from picture file number
  // `number`, then one upload of the enemy sheet.
  virtual void LoadEnemyPicture(int slot, int number) = 0;
  virtual void UploadEnemySurface() = 0;

  // The shown picture copied whole onto the back buffer.
  virtual void CopyShownToBack() = 0;
  // A rectangle of the back buffer copied opaque onto the shown surface at (x, y).
  virtual void CopyBackToShown(const ScreenRect& source, int x, int y) = 0;
  // A fill of the back buffer with one palette index (the drawing origin does not apply).
  virtual void FillBack(const ScreenRect& rect, std::uint8_t index) = 0;
  // Enemy picture slot (or its silhouette) onto the back buffer, transparent.
  virtual void DrawEnemy(int x, int y, int slot, bool silhouette) = 0;
  virtual void Flip() = 0;
  // The frame clock starts again from now, so blocked time gives no ticks.
  virtual void RestartClock() = 0;
  // The clock the effects wait on.
  virtual Clock& EffectClock() = 0;
};

// The installed screen, or nullptr.
CharacterScreen* GetCharacterScreen();
void SetCharacterScreen(CharacterScreen* screen);  // not owned

// Sleeps until `ms` have passed since `start`.
void WaitSince(Clock& clock, std::uint32_t start, std::uint32_t ms);

}  // namespace vn
