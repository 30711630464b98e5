#include "player/platform/sdlwindow.h"

#include <stdexcept>

namespace vn {

namespace {

SDL_Renderer* CreateRenderer(SDL_Window* window) {
  SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  return r;
}

}  // namespace

SdlSession::SdlSession() : ok_(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) == 0) {}

SdlSession::~SdlSession() { SDL_Quit(); }

bool CheckDisplay() {
  SDL_Window* w = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1, 1, SDL_WINDOW_HIDDEN);
  if (!w) return false;
  SDL_Renderer* r = CreateRenderer(w);
  const bool ok = r != nullptr;
  if (r) SDL_DestroyRenderer(r);
  SDL_DestroyWindow(w);
  return ok;
}

SdlWindow::SdlWindow() {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "1");
  window_ = SDL_CreateWindow("Varnel7 for Windows", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenWidth,
                             kScreenHeight, SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS | SDL_WINDOW_FULLSCREEN_DESKTOP);
  if (!window_) throw std::runtime_error(SDL_GetError());
  renderer_ = CreateRenderer(window_);
  if (!renderer_) {
    SDL_DestroyWindow(window_);
    throw std::runtime_error(SDL_GetError());
  }
  SDL_RenderSetLogicalSize(renderer_, kScreenWidth, kScreenHeight);
  SDL_RenderSetIntegerScale(renderer_, SDL_TRUE);
  SDL_ShowCursor(SDL_DISABLE);
  SDL_StopTextInput();  // no input method over the game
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
