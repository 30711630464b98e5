/*
 * Settles which game folder the program starts on. The command line comes first, then the profile
 * entry, then the executable's own folder, and the choice must hold the expected data. The caller
 * gets a folder, kFolderRefused after a message, or kFolderToChoose without one.
 */
#include "player/startup.h"

#include "player/helpers.h"
#include "player/platform/gamefile.h"
#include "player/platform/profilestring.h"
#include "player/platform/sjis.h"

namespace vn {

std::string GetCommandLineFolder(const std::vector<std::string>& params) {
  if (params.empty()) return {};
  std::string folder = params[0];
  for (std::size_t i = 1; i < params.size(); ++i) {
    const std::string& p = params[i];
    // Parameters split at spaces are rejoined, "/a/My" and "Game" giving "/a/My Game"; a later one
    // like "D:x" ends the folder.
    if (p.size() >= 2 && p[1] == ':') break;
    folder += ' ';
    folder += p;
  }
  return folder;
}

std::string SearchGameFolder(const FolderSearch& search, const std::function<void(std::string_view)>& showMessage) {
  std::string s = GetCommandLineFolder(search.params);
  bool programsOwn = false;
  if (s.empty() || s == "%1") {
    s = ReadProfileString(search.settingsFolder + "VarnelWin.ini", Sjis("ゲーム"), Sjis("フォルダ"));
    if (s.empty()) {
      s = search.executableFolder;
      programsOwn = true;
    }
  }
  s = AddTrailingBackslash(s);
  if (IsRegularFile(FindGameFile(s, "OpnTitle.dat"))) return s;
  if (IsFolder(FindGameFile(s, "DAT_RPG"))) {
    showMessage("Varnel7Ⅱ用のデータです");
    return std::string(kFolderRefused);
  }
  if (programsOwn) return std::string(kFolderToChoose);
  showMessage("Varnel7用データが見つかりません");
  return std::string(kFolderRefused);
}

// Without a slash, npos + 1 wraps to 0 and the result is empty.
std::string FolderOfFile(const std::string& path) { return path.substr(0, path.rfind('/') + 1); }

}  // namespace vn
