#include "player/platform/messagebox.h"

#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "player/platform/imguisession.h"

namespace vn {

namespace {

SdlWindow* messageWindow = nullptr;
Application* messageApp = nullptr;

// The dummy and off-screen drivers have no screen: a box there would block a
// headless run.
bool HasScreen() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0;
}

int LineCount(std::string_view text) { return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

}  // namespace

MessageWindowScope::MessageWindowScope(SdlWindow& window, Application& app)
    : previousWindow_(messageWindow), previousApp_(messageApp) {
  messageWindow = &window;
  messageApp = &app;
}

MessageWindowScope::~MessageWindowScope() {
  messageWindow = previousWindow_;
  messageApp = previousApp_;
}

bool DrawMessageBox(const std::string& text) {
  const ImGuiIO& io = ImGui::GetIO();
  ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x * 0.5f, io.DisplaySize.y * 0.5f), ImGuiCond_Always,
                          ImVec2(0.5f, 0.5f));
  ImGui::Begin("Varnel7 for Windows", nullptr,
               ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                   ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings);
  ImGui::Dummy(ImVec2(240, 4));
  ImGui::TextUnformatted(text.c_str());
  ImGui::Dummy(ImVec2(0, 8));
  const float buttonWidth = 90;
  ImGui::SetCursorPosX(std::max(8.0f, (ImGui::GetWindowWidth() - buttonWidth) * 0.5f));
  const bool clicked = ImGui::Button("OK", ImVec2(buttonWidth, 0));
  ImGui::End();
  return clicked;
}

void RunMessageBox(SdlWindow& window, Application& app, std::string_view text) {
  const std::string message(text);
  ImGuiSession session(window, app, message + "OK");
  // Keys already held when the box opens (the 決定 that led to it) do not close it.
  bool armed = false;
  while (!app.Terminated()) {
    session.BeginFrame(50);
    bool close = DrawMessageBox(message);
    if (armed) close = close || session.DecidePressed(true) || session.CancelPressed(true);
    armed = true;
    session.EndFrame();
    if (close) break;
  }
}

int MessageWindowHeight(std::string_view text) { return 120 + 20 * LineCount(text); }

void ShowMessage(std::string_view text) {
  const std::string message(text);
  std::fprintf(stderr, "%s\n", message.c_str());
  if (!HasScreen()) return;
  try {
    if (messageWindow && messageApp) {
      RunMessageBox(*messageWindow, *messageApp, message);
      return;
    }
    // Before the game's window exists: a window of its own, sized to the text.
    SdlWindow window(MessageWindowWidth, MessageWindowHeight(message), "Varnel7 for Windows");
    Application app;
    window.Show();
    SDL_RaiseWindow(window.Window());
    SDL_SetWindowInputFocus(window.Window());  // also where no window manager gives it
    RunMessageBox(window, app, message);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "varnelwin: the message could not be shown: %s\n", e.what());
  }
}

}  // namespace vn
