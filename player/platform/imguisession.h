// A Dear ImGui context bound to the game window for the life of a modal dialog,
// with a Japanese font found through fontconfig.
#pragma once

#include <functional>
#include <string>

#include "player/platform/application.h"
#include "player/platform/sdlwindow.h"

namespace vn {

class ImGuiSession {
 public:
  ImGuiSession(SdlWindow& window, Application& app);
  ~ImGuiSession();
  ImGuiSession(const ImGuiSession&) = delete;
  ImGuiSession& operator=(const ImGuiSession&) = delete;

  // One frame: handles pending events (waiting up to `waitMs` for one), then
  // starts a new ImGui frame. Draw with ImGui, then call EndFrame.
  void BeginFrame(unsigned waitMs);
  void EndFrame();

  // Draws what stays visible under the dialog (the last game frame), in
  // window pixels; without it the background is black.
  void SetBackground(std::function<void(SDL_Renderer*)> draw) { background_ = std::move(draw); }

 private:
  SdlWindow& window_;
  Application& app_;
  int listener_ = 0;
  int logicalWidth_ = 0, logicalHeight_ = 0;
  std::function<void(SDL_Renderer*)> background_;
};

}  // namespace vn
