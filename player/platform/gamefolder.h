// What makes a folder a game folder; used at start-up and by F4's folder choice.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace vn {

// True when `folder` (with '/') holds OpnTitle.dat. Otherwise `showMessage`
// gets "Varnel7Ⅱ用のデータです" for a folder holding DAT_RPG, else
// "Varnel7用データが見つかりません".
bool IsGameFolder(const std::string& folder, const std::function<void(std::string_view)>& showMessage);

// The folder part of a chosen file name, up to and including its last '/'.
std::string FolderOfFile(const std::string& path);

}  // namespace vn
