// The SDL session and the full-screen window the game draws into: borderless,
// black, no mouse cursor, 640×480 scaled by whole factors to the desktop.
#pragma once

#include <SDL.h>

#include <string>

namespace vn {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;

// SDL's video and event subsystems for the life of the object.
class SdlSession {
 public:
  SdlSession();  // Ok() tells whether video started
  ~SdlSession();
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
  bool Ok() const { return ok_; }

 private:
  bool ok_;
};

// True when a window with a renderer can be made (the session must be Ok).
bool CheckDisplay();

class SdlWindow {
 public:
  SdlWindow();  // hidden until Show; throws std::runtime_error when it cannot be made
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  SDL_Window* Window() const { return window_; }
  SDL_Renderer* Renderer() const { return renderer_; }

  void SetTitle(const std::string& utf8);
  void Show();
  void ClearToBlack();

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace vn
