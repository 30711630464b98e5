#include "player/platform/sdlwindow.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <glob.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <set>
#include <stdexcept>
#include <string>

#include "player/common/librarysymbol.h"
#include "player/platform/x11clienthold.h"

namespace vn {

namespace {

// A GPU the user may open: DRM nodes (Mesa, amdgpu, i915, nouveau …) or the
// NVIDIA driver's own device.
bool HasGpuDevice() {
  for (const char* pattern : {"/dev/dri/renderD*", "/dev/dri/card*", "/dev/nvidia[0-9]*"}) {
    glob_t found{};
    if (glob(pattern, 0, nullptr, &found) == 0) {
      for (std::size_t i = 0; i < found.gl_pathc; ++i) {
        if (access(found.gl_pathv[i], R_OK | W_OK) == 0) {
          globfree(&found);
          return true;
        }
      }
    }
    globfree(&found);
  }
  return false;
}

// The renderer's OpenGL implementation, when it is one (its context is current
// right after creation).
std::string GlRendererName(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0) return {};
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return {};
  constexpr unsigned kGlRenderer = 0x1F01;
  const unsigned char* name = getString(kGlRenderer);
  return name ? reinterpret_cast<const char*>(name) : std::string();
}

// SDL's software renderer by index, so that a renderer named in
// SDL_RENDER_DRIVER does not stand in for it.
int SoftwareRenderDriver() {
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info{};
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name && std::strcmp(info.name, "software") == 0) return i;
  }
  return -1;
}

// Xlib's functions, taken from the libX11 that SDL has loaded already (the
// program does not link it itself).
struct XlibCalls {
  decltype(&XOpenDisplay) openDisplay = nullptr;
  decltype(&XCloseDisplay) closeDisplay = nullptr;
  decltype(&XDefaultRootWindow) defaultRootWindow = nullptr;
  decltype(&XInternAtom) internAtom = nullptr;
  decltype(&XGetWindowProperty) getWindowProperty = nullptr;
  decltype(&XFree) free = nullptr;
};

// True when a window manager announces itself on the X display (the EWMH
// check window on the root). Without one nobody acts on a full-screen request
// and SDL, after mapping a full-screen window, waits 100 ms for a change that
// never comes. Anything that cannot be asked counts as a window manager.
bool X11WindowManagerRuns() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "x11") != 0) return true;
  void* library = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (!library) return true;
  XlibCalls x;
  bool runs = true;
  if (FindSymbol(library, "XOpenDisplay", x.openDisplay) && FindSymbol(library, "XCloseDisplay", x.closeDisplay) &&
      FindSymbol(library, "XDefaultRootWindow", x.defaultRootWindow) &&
      FindSymbol(library, "XInternAtom", x.internAtom) &&
      FindSymbol(library, "XGetWindowProperty", x.getWindowProperty) && FindSymbol(library, "XFree", x.free)) {
    if (Display* display = x.openDisplay(nullptr)) {
      // The atom does not exist until some window manager has made it.
      const Atom check = x.internAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
      runs = false;
      if (check != None) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        const int result = x.getWindowProperty(display, x.defaultRootWindow(display), check, 0, 1, False,
                                               AnyPropertyType, &type, &format, &count, &after, &data);
        runs = result == Success && type != None;
        if (data) x.free(data);
      }
      x.closeDisplay(display);
    }
  }
  dlclose(library);
  return runs;
}

// Our windows as the X server names them. Another client may destroy one
// (xdotool windowclose, a task manager): SDL's next requests on it then fail,
// and Xlib's default error handler, which SDL's own handler calls in the end,
// would end the process with exit code 1. Such an error ends the application
// as the window's close button does instead. A window found gone stays known,
// as SDL still names it while it cleans up.
struct X11Errors {
  void* library = nullptr;
  decltype(&XSetErrorHandler) setHandler = nullptr;
  XErrorHandler previous = nullptr;  // Xlib's default, unless someone set another
  int sessions = 0;
  std::set<unsigned long> live, gone;
};

X11Errors& OurX11Errors() {
  static X11Errors errors;
  return errors;
}

int OnX11Error(Display* display, XErrorEvent* error) {
  X11Errors& x = OurX11Errors();
  const unsigned long id = error->resourceid;
  const bool windowGone = error->error_code == BadWindow || error->error_code == BadDrawable;
  if (windowGone && (x.live.count(id) || x.gone.count(id))) {
    if (x.live.erase(id)) {
      x.gone.insert(id);
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    }
    return 0;
  }
  return x.previous ? x.previous(display, error) : 0;
}

// Ours from before SDL's video starts until after it has ended: SDL keeps
// the handler it finds, calls it from its own and puts it back when it quits,
// and only then closes its connections, whose last replies may still name a
// window that is gone.
void InstallX11ErrorHandler() {
  X11Errors& x = OurX11Errors();
  if (x.sessions++ > 0) return;
  x.library = dlopen("libX11.so.6", RTLD_NOW);
  if (!x.library) return;
  if (!FindSymbol(x.library, "XSetErrorHandler", x.setHandler)) return;
  x.previous = x.setHandler(OnX11Error);
}

void RemoveX11ErrorHandler() {
  X11Errors& x = OurX11Errors();
  if (--x.sessions > 0) return;
  if (x.setHandler) {
    const XErrorHandler current = x.setHandler(x.previous);
    if (current != OnX11Error) x.setHandler(current);  // another's since: left as it is
  }
  if (x.library) dlclose(x.library);
  x = X11Errors{};
}

// The X11 window behind `window`, 0 on another video driver.
unsigned long X11WindowOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
  return info.info.x11.window;
}

}  // namespace

SdlSession::SdlSession() {
  InstallX11ErrorHandler();
  const X11ClientHold hold;  // a server with no other client could reset under SDL's start
  ok_ = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) == 0;
}

SdlSession::~SdlSession() {
  SDL_Quit();
  RemoveX11ErrorHandler();
}

bool CheckDisplay() { return SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_GetNumVideoDisplays() > 0; }

PresentPath ChoosePresentPath() {
  const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (named && *named) return SDL_strcasecmp(named, "software") == 0 ? PresentPath::kWindowSurface : PresentPath::kRenderer;
  return HasGpuDevice() ? PresentPath::kRenderer : PresentPath::kWindowSurface;
}

bool IsSoftwareGlRenderer(std::string_view glRendererName) {
  std::string name(glRendererName);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* word : {"llvmpipe", "softpipe", "software", "swrast", "swiftshader"}) {
    if (name.find(word) != std::string::npos) return true;
  }
  return false;
}

SdlWindow::SdlWindow() : SdlWindow(ChoosePresentPath(), false) {}

SdlWindow::SdlWindow(PresentPath path) : SdlWindow(path, true) {}

SdlWindow::SdlWindow(PresentPath path, bool strict) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "1");
  const Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS;
  SDL_Rect desktop{0, 0, 0, 0};
  if (!X11WindowManagerRuns() && SDL_GetDisplayBounds(0, &desktop) == 0 && desktop.w > 0 && desktop.h > 0) {
    // Without a window manager a borderless window over the whole display is
    // what full screen would give, and it is shown without SDL's wait.
    window_ = SDL_CreateWindow("Varnel7 for Windows", desktop.x, desktop.y, desktop.w, desktop.h, flags);
  } else {
    window_ = SDL_CreateWindow("Varnel7 for Windows", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenWidth,
                               kScreenHeight, flags | SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
  if (!window_) throw std::runtime_error(SDL_GetError());
  CreateRenderer(path, strict);
  x11Window_ = X11WindowOf(window_);
  if (x11Window_) OurX11Errors().live.insert(x11Window_);
  SDL_RenderSetLogicalSize(renderer_, kScreenWidth, kScreenHeight);
  SDL_RenderSetIntegerScale(renderer_, SDL_TRUE);
  SDL_ShowCursor(SDL_DISABLE);
  SDL_StopTextInput();  // no input method over the game
}

SdlWindow::SdlWindow(int width, int height, const std::string& utf8Title) {
  window_ = SDL_CreateWindow(utf8Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             SDL_WINDOW_HIDDEN);
  if (!window_) throw std::runtime_error(SDL_GetError());
  CreateRenderer(ChoosePresentPath(), false);
  x11Window_ = X11WindowOf(window_);
  if (x11Window_) OurX11Errors().live.insert(x11Window_);
}

void SdlWindow::CreateRenderer(PresentPath path, bool strict) {
  if (path == PresentPath::kRenderer) {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (renderer_ && !strict && !(named && *named) && IsSoftwareGlRenderer(GlRendererName(renderer_))) {
      SDL_DestroyRenderer(renderer_);
      renderer_ = nullptr;
    }
    if (!renderer_ && strict) renderer_ = SDL_CreateRenderer(window_, SoftwareRenderDriver(), 0);
    if (renderer_) {
      path_ = PresentPath::kRenderer;
      return;
    }
  }
  // The window surface is SDL's own framebuffer (shared memory on X11); left
  // to itself SDL would put an OpenGL texture behind it.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  path_ = PresentPath::kWindowSurface;
  renderer_ = SDL_CreateRenderer(window_, SoftwareRenderDriver(), SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    const std::string error = SDL_GetError();
    SDL_DestroyWindow(window_);
    throw std::runtime_error(error);
  }
}

SdlWindow::~SdlWindow() {
  OurX11Errors().live.erase(x11Window_);
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
}

void SdlWindow::SetTitle(const std::string& utf8) { SDL_SetWindowTitle(window_, utf8.c_str()); }

void SdlWindow::Show() {
  SDL_ShowWindow(window_);
  ClearToBlack();
}

void SdlWindow::ClearToBlack() {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderPresent(renderer_);
}

}  // namespace vn
