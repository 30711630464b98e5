#include "player/display/characterscreen.h"

#include "player/common/helpers.h"

namespace vn {

namespace {
CharacterScreen* installedScreen = nullptr;
}  // namespace

CharacterScreen* GetCharacterScreen() { return installedScreen; }
void SetCharacterScreen(CharacterScreen* screen) { installedScreen = screen; }

void WaitSince(Clock& clock, std::uint32_t start, std::uint32_t ms) {
  // Sleeps only the time still missing, so short waits keep their length.
  for (std::uint32_t passed = TimeDiff(clock.Now(), start); passed < ms; passed = TimeDiff(clock.Now(), start)) {
    clock.Sleep(ms - passed);
  }
}

}  // namespace vn
