// The options dialog drawn with Dear ImGui into the game window: shows the
// state of the one TConfigForm and forwards the player's input to it.
#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "player/platform/application.h"
#include "player/platform/sdlwindow.h"
#include "player/settings/config.h"

namespace vn {

// Made at the first showing (the font list takes a moment) and kept for the
// rest of the run, so the hot key, the page and the joystick lists stay.
extern std::unique_ptr<TConfigForm> ConfigForm;

// What the dialog shows and where OK takes the settings: the open game's
// folder (empty without one), the program's settings folder, and how the
// running game applies what OK wrote.
struct ConfigDialogTarget {
  std::string GameFolder;
  std::string ProgramFolder;
  std::function<void()> ApplySettings;
};

// F10: shows the dialog modally over `background` until OK or キャンセル
// (the window's own close counts as キャンセル).
void ShowConfigDialog(SdlWindow& window, Application& app, ConfigDialogTarget target,
                      std::function<void(SDL_Renderer*)> background);

}  // namespace vn
