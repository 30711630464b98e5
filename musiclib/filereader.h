// Reads a whole game file, found by its exact name or case-insensitively.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace sonnik {

// The file's bytes, or nothing when it cannot be opened or read.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const char* name);

}  // namespace sonnik
