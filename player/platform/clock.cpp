/*
 * Takes time and sleep from SDL; Sleep blocks the calling thread.
 */
#include "player/platform/clock.h"

#include <SDL.h>

namespace vn {

std::uint32_t SdlClock::Now() { return SDL_GetTicks(); }

void SdlClock::Sleep(std::uint32_t ms) { SDL_Delay(ms); }

}  // namespace vn
