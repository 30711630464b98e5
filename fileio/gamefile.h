// Game folders come from case-insensitive file systems: a file is found by its
// exact name first, then by a case-insensitive match in its folder.
#pragma once

#include <string>
#include <string_view>

namespace vn::fileio {

// The path of `name` (which may hold '/'-separated subfolders) inside `folder`
// (with or without a trailing '/'). Each part is matched exactly, else by an
// ASCII-case-insensitive match; where nothing matches, the exact path is given,
// so that opening it fails as for any missing file.
std::string FindGameFile(std::string_view folder, std::string_view name);

// True when `path` names an existing regular file / folder.
bool IsRegularFile(const std::string& path);
bool IsFolder(const std::string& path);

}  // namespace vn::fileio
