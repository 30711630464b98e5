// The record and event files every game folder holds, all empty: enough for
// what counts a game's characters or checks a folder before opening it.
#pragma once

#include <string>

namespace gamefolder {

void WriteEmptyGameFiles(const std::string& folder);

}  // namespace gamefolder
