/*
 * Recognizes a game folder by its files and cuts a folder out of a path.
 */
#include "player/platform/gamefolder.h"

#include "player/platform/gamefile.h"

namespace vn {

bool IsGameFolder(const std::string& folder, const std::function<void(std::string_view)>& showMessage) {
  if (IsRegularFile(FindGameFile(folder, "OpnTitle.dat"))) return true;
  showMessage(IsFolder(FindGameFile(folder, "DAT_RPG")) ? "Varnel7Ⅱ用のデータです" : "Varnel7用データが見つかりません");
  return false;
}

// "/a/b.dat" gives "/a/"; without a '/', npos + 1 wraps to 0 and the result is empty.
std::string FolderOfFile(const std::string& path) { return path.substr(0, path.rfind('/') + 1); }

}  // namespace vn
