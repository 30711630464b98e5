// The record and event files every game folder holds, all empty.
#pragma once

#include <string>

#include "tools/gamefolder/emptyfiles.h"

namespace testsupport {

inline void WriteEmptyGameFiles(const std::string& folder) { gamefolder::WriteEmptyGameFiles(folder); }

}  // namespace testsupport
