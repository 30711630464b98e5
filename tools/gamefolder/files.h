// Writing the files of a game folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gamefolder {

using Bytes = std::vector<std::uint8_t>;

// Creates the folder and its parents (no error when it exists).
void MakeFolder(const std::string& path);

// Writes `bytes` as the whole file; throws std::runtime_error on failure.
void WriteFile(const std::string& path, const Bytes& bytes);

// `folder` + '/' + `name`, without doubling a trailing '/'.
std::string Join(const std::string& folder, const std::string& name);

}  // namespace gamefolder
