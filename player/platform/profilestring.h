// Reads one value of an ini file the way the desktop's profile-string reader
// does: sections and keys match without regard to ASCII case, the first match
// wins, blanks around the value and one pair of enclosing quotes are dropped.
#pragma once

#include <string>
#include <string_view>

namespace vn {

// Section, key and result are bytes as in the file (Shift-JIS). A missing file,
// section or key gives `fallback`.
std::string ReadProfileString(const std::string& path, std::string_view section, std::string_view key,
                              std::string_view fallback = {});

}  // namespace vn
