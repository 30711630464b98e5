#include "player/platform/messagebox.h"

#include <SDL.h>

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

void RunMessageBox(SdlWindow& window, Application& app, std::string_view text) {
  ImGuiSession session(window, app, std::string(text) + "OK");
  session.ShowMessage(text);
  session.RunMessages();
}

int MessageWindowHeight(std::string_view text) { return 120 + 20 * LineCount(text); }

void ShowMessage(std::string_view text) {
  const std::string message(text);
  std::fprintf(stderr, "%s\n", message.c_str());
  // A dialog draws the message itself, between its frames.
  if (ImGuiSession* open = ImGuiSession::Open()) {
    open->ShowMessage(message);
    return;
  }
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
