// Reads a whole game file, found by its exact name or case-insensitively.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace sonnik {

// The largest files the library reads. Neither text format has a fixed size;
// the largest real ones are a few KiB, so these leave ample room while an
// endless or enormous file is refused before it costs memory or time.
inline constexpr std::size_t kScoreFileLimit = 1 << 20;  // BGM<nn>.MML
inline constexpr std::size_t kSoundFileLimit = 1 << 20;  // Sound.dat

// The file's bytes, or nothing when it is missing, no regular file, longer
// than `limit` or unreadable.
std::optional<std::vector<std::uint8_t>> ReadGameFile(const char* name, std::size_t limit);

}  // namespace sonnik
