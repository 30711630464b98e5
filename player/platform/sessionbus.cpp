#include "player/platform/sessionbus.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace vn {

namespace {

bool IsSocket(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

// Whether `program` is an executable file in a folder of the PATH.
bool OnPath(std::string_view program) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string_view folders(path);
  while (true) {
    const std::size_t end = folders.find(':');
    std::string folder(folders.substr(0, end));
    if (folder.empty()) folder = ".";  // an empty entry is the working folder
    const std::string candidate = folder + "/" + std::string(program);
    struct stat st {};
    if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(candidate.c_str(), X_OK) == 0) return true;
    if (end == std::string_view::npos) return false;
    folders.remove_prefix(end + 1);
  }
}

}  // namespace

void DisableUnreachableSessionBus() {
  if (std::getenv("DBUS_SESSION_BUS_ADDRESS")) return;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && *runtime && IsSocket(std::string(runtime) + "/bus")) return;
  // libdbus runs its own build's copy first, then the PATH's.
  if (access("/usr/bin/dbus-launch", X_OK) == 0 || OnPath("dbus-launch")) return;
  // libdbus knows no such transport and so gives up at once, without a fork.
  setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
}

}  // namespace vn
