// The SDL session and the full-screen window the game draws into: borderless,
// black, no mouse cursor, 640×480 scaled by whole factors to the desktop.
#pragma once

#include <SDL.h>

#include <functional>
#include <string>
#include <string_view>

namespace vn {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;

// SDL's video and event subsystems for the life of the object. A window of
// ours that another X client destroys ends the application as the window's
// close button does (an SDL_QUIT), not the process.
class SdlSession {
 public:
  SdlSession();  // Ok() tells whether video started
  ~SdlSession();
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
  bool Ok() const { return ok_; }

 private:
  bool ok_ = false;
};

// True when the session has a screen to open windows on.
bool CheckDisplay();

// How frames reach the window. With a GPU, through a renderer's texture; on
// a machine without one, straight into the window's own surface (SDL's
// software path), never through OpenGL rendered in software, which costs a
// core and a thread per CPU.
enum class PresentPath { kRenderer, kWindowSurface };

// The path for this machine: a renderer the user named (SDL_RENDER_DRIVER)
// is taken as named; otherwise the window surface unless a GPU device can be
// opened. A renderer that turns out to be OpenGL in software is given up
// for the window surface when the window is made.
PresentPath ChoosePresentPath();

// True for the renderer names of OpenGL drawn by the CPU.
bool IsSoftwareGlRenderer(std::string_view glRendererName);

class SdlWindow {
 public:
  // Full screen on the desktop, hidden until Show; throws std::runtime_error
  // when it cannot be made.
  SdlWindow();
  // On the path given: kRenderer then draws through SDL's software renderer
  // where no other renderer can be made (tests compare the two paths).
  explicit SdlWindow(PresentPath path);
  // A small centred window with a border (message boxes shown before the
  // game's window exists).
  SdlWindow(int width, int height, const std::string& utf8Title);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  SDL_Window* Window() const { return window_; }
  // On the window-surface path this is a software renderer drawing into the
  // window surface (dialogs use it); frames bypass it.
  SDL_Renderer* Renderer() const { return renderer_; }
  PresentPath Path() const { return path_; }

  // Dialogs and messages draw over the window; the count tells the frame's
  // presenter to show its next frame whole.
  void MarkDrawnOver() { ++drawnOver_; }
  unsigned DrawnOver() const { return drawnOver_; }
  // What dialogs show behind themselves (the game's last frame) while set.
  void SetBackdrop(std::function<void(SDL_Renderer*)> draw) { backdrop_ = std::move(draw); }
  const std::function<void(SDL_Renderer*)>& Backdrop() const { return backdrop_; }

  void SetTitle(const std::string& utf8);
  void Show();
  void ClearToBlack();

 private:
  SdlWindow(PresentPath path, bool strict);
  // `strict`: the renderer path stays even without an accelerated renderer.
  void CreateRenderer(PresentPath path, bool strict);

  SDL_Window* window_ = nullptr;
  unsigned long x11Window_ = 0;  // 0 on other video drivers
  SDL_Renderer* renderer_ = nullptr;
  PresentPath path_ = PresentPath::kWindowSurface;
  unsigned drawnOver_ = 0;
  std::function<void(SDL_Renderer*)> backdrop_;
};

}  // namespace vn
