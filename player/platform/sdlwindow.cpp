#include "player/platform/sdlwindow.h"

#include <glob.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <stdexcept>
#include <string>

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

}  // namespace

SdlSession::SdlSession() : ok_(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) == 0) {}

SdlSession::~SdlSession() { SDL_Quit(); }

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
  window_ = SDL_CreateWindow("Varnel7 for Windows", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenWidth,
                             kScreenHeight, SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS | SDL_WINDOW_FULLSCREEN_DESKTOP);
  if (!window_) throw std::runtime_error(SDL_GetError());
  CreateRenderer(path, strict);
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
