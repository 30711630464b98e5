/*
 * Holds the installed character screen as a plain pointer, null until one is set and not owned
 * here, and offers a wait that polls the clock in 10 ms sleeps.
 */
#include "player/game/characterscreen.h"

#include "player/helpers.h"

namespace vn {

namespace {
CharacterScreen* installedScreen = nullptr;
}  // namespace

CharacterScreen* GetCharacterScreen() { return installedScreen; }
void SetCharacterScreen(CharacterScreen* screen) { installedScreen = screen; }

// Time already spent since start counts towards the wait, so a late call may return at once.
void WaitSince(Clock& clock, std::uint32_t start, std::uint32_t ms) {
  while (TimeDiff(clock.Now(), start) < ms) clock.Sleep(10);
}

}  // namespace vn
