#include "player/platform/messagebox.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace vn {

namespace {

// The dummy and off-screen drivers have no screen: a box there would either
// fail or block a headless run on some other display.
bool HeadlessDriver() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) driver = SDL_getenv("SDL_VIDEODRIVER");
  return driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
}

}  // namespace

void ShowMessage(std::string_view text) {
  const std::string message(text);
  if (!HeadlessDriver() &&
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Varnel7 for Windows", message.c_str(), nullptr) == 0) {
    return;
  }
  std::fprintf(stderr, "%s\n", message.c_str());
}

}  // namespace vn
