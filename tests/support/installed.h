// Whether a tool the tests drive the program with is on the PATH: a test that
// needs one that is missing skips and names it.
#pragma once

#include <cstdlib>
#include <string>

namespace testsupport {

inline bool Installed(const char* tool) {
  return std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace testsupport
