// Finding the game folder at start-up: the command line, else the key フォルダ
// of section ゲーム in the settings file beside the program, else the program's
// own folder (where a missing game leaves the choice to the open dialog).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "player/platform/gamefolder.h"

namespace vn {

// Parameter 1, then each further parameter joined with one blank, up to the
// first further parameter whose second character is a colon.
std::string GetCommandLineFolder(const std::vector<std::string>& params);

struct FolderSearch {
  std::vector<std::string> params;   // the program's arguments, without the program name
  std::string executableFolder;      // with a trailing '/'
  std::string settingsFolder;        // folder of VarnelWin.ini beside the program, trailing '/'
};

// The result means:
inline constexpr std::string_view kFolderRefused = "";    // a message was shown; exit 1
inline constexpr std::string_view kFolderToChoose = " ";  // ask with the open dialog

// The game folder with a trailing '/', or one of the two results above.
// `showMessage` gets the UTF-8 text of a refusal.
std::string SearchGameFolder(const FolderSearch& search, const std::function<void(std::string_view)>& showMessage);

}  // namespace vn
