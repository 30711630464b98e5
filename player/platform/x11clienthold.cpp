#include "player/platform/x11clienthold.h"

#include <SDL.h>
#include <X11/Xlib.h>
#include <dlfcn.h>

#include "player/common/librarysymbol.h"

namespace vn {

X11ClientHold::X11ClientHold() {
  const char* driver = SDL_getenv("SDL_VIDEODRIVER");
  if (driver && *driver && SDL_strncasecmp(driver, "x11", 3) != 0) return;  // no X server woken for nothing
  const char* name = SDL_getenv("DISPLAY");
  if (!name || !(name[0] == ':' || SDL_strncmp(name, "unix:", 5) == 0)) return;
  library_ = dlopen("libX11.so.6", RTLD_NOW);
  decltype(&XOpenDisplay) openDisplay = nullptr;
  if (!library_ || !FindSymbol(library_, "XOpenDisplay", openDisplay)) return;
  // The open itself can meet a reset that another client's leaving began.
  for (int attempt = 0; attempt < 3 && !display_; ++attempt) display_ = openDisplay(name);
}

X11ClientHold::~X11ClientHold() {
  decltype(&XCloseDisplay) closeDisplay = nullptr;
  if (display_ && FindSymbol(library_, "XCloseDisplay", closeDisplay)) closeDisplay(static_cast<Display*>(display_));
  if (library_) dlclose(library_);
}

}  // namespace vn
