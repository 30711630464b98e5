/*
 * Finds the executable through /proc and settles where the program writes: beside it if access
 * allows, else in a data folder created on the spot.
 */
#include "player/platform/programfolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

namespace vn {

namespace {

void MakeFolders(const std::string& path) {
  // Starting at 1 skips the root's slash; "/a/b/" makes "/a", then "/a/b". A level that exists
  // only makes mkdir fail, and the loop goes on.
  for (std::size_t i = 1; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '/') mkdir(path.substr(0, i).c_str(), 0755);
  }
}

}  // namespace

std::string ExecutableFolder() {
  char buffer[PATH_MAX];
  // readlink adds no terminator, so its count sets the string's length.
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return "./";
  std::string path(buffer, static_cast<std::size_t>(n));
  return path.substr(0, path.rfind('/') + 1);
}

std::string ChooseProgramDataFolder(const std::string& executableFolder, const char* xdgDataHome,
                                    const char* home) {
  if (access(executableFolder.c_str(), W_OK) == 0) return executableFolder;
  std::string base;
  // A relative XDG_DATA_HOME is ignored.
  if (xdgDataHome && *xdgDataHome == '/') {
    base = xdgDataHome;
  } else {
    base = std::string(home && *home ? home : ".") + "/.local/share";
  }
  std::string folder = base + "/varnelwin/";
  MakeFolders(folder);
  return folder;
}

std::string ProgramDataFolder() {
  return ChooseProgramDataFolder(ExecutableFolder(), std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

}  // namespace vn
