// "The program's own folder": the executable's folder, and the folder for the
// files the program writes beside itself (settings, snapshots, the rewritten
// sound file), which is the executable's folder where that is writable and
// $XDG_DATA_HOME/varnelwin (default ~/.local/share/varnelwin) elsewhere.
#pragma once

#include <string>

namespace vn {

// Both end with '/'.
std::string ExecutableFolder();
std::string ProgramDataFolder();

// The choice of ProgramDataFolder for a given executable folder and
// environment; creates the fallback folder when it is chosen.
std::string ChooseProgramDataFolder(const std::string& executableFolder, const char* xdgDataHome,
                                    const char* home);

}  // namespace vn
