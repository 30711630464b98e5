// The open dialog: a modal file browser drawn with Dear ImGui into the game
// window, with the filters "Varnel7ゲームデータ" (OpnTitle.dat) and
// "すべてのファイル" (*.*). Labels are Japanese, through a Japanese font
// found with fontconfig.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "player/platform/application.h"
#include "player/platform/sdlwindow.h"

namespace vn {

// Runs until the user chooses a file or cancels (or the window is closed);
// returns the chosen file's path, or nothing when cancelled. `startFolder`
// (bytes, with or without a trailing '/') is shown first. `background` draws
// what stays visible under the dialog (the game's last frame).
std::optional<std::string> RunOpenDialog(SdlWindow& window, Application& app, const std::string& startFolder,
                                         std::function<void(SDL_Renderer*)> background = {});

}  // namespace vn
