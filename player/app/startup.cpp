/*
 * Settles on one game folder by trying the sources in turn, each only when the one before gave
 * nothing, and then checks the result.
 */
#include "player/app/startup.h"

#include "player/common/helpers.h"
#include "player/platform/gamefile.h"
#include "player/platform/profilestring.h"
#include "player/platform/sjis.h"

namespace vn {

std::string GetCommandLineFolder(const std::vector<std::string>& params) {
  if (params.empty()) return {};
  std::string folder = params[0];
  for (std::size_t i = 1; i < params.size(); ++i) {
    const std::string& p = params[i];
    // The parts "D:/My" and "Games" give "D:/My Games". The first parameter's own drive colon is
    // not tested, since the loop starts at 1.
    if (p.size() >= 2 && p[1] == ':') break;
    folder += ' ';
    folder += p;
  }
  return folder;
}

std::string SearchGameFolder(const FolderSearch& search, const std::function<void(std::string_view)>& showMessage) {
  std::string s = GetCommandLineFolder(search.params);
  // Set only for the last source; a folder from the command line or the settings file goes
  // straight to IsGameFolder.
  bool programsOwn = false;
  if (s.empty() || s == "%1") {
    s = ReadProfileString(search.settingsFolder + "VarnelWin.ini", Sjis("ゲーム"), Sjis("フォルダ"));
    if (s.empty()) {
      s = search.executableFolder;
      programsOwn = true;
    }
  }
  s = AddTrailingBackslash(s);
  // The program's own folder without a game leaves the choice to the user, unless it holds DAT_RPG.
  if (programsOwn && !IsRegularFile(FindGameFile(s, "OpnTitle.dat")) && !IsFolder(FindGameFile(s, "DAT_RPG"))) {
    return std::string(kFolderToChoose);
  }
  return IsGameFolder(s, showMessage) ? s : std::string(kFolderRefused);
}

}  // namespace vn
