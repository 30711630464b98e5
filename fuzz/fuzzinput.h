// Most readers take a path, not bytes: each input is written to a file in a
// folder of the fuzzing process's own (in memory where /dev/shm exists).
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace fuzzing {

// The process's scratch folder, with a trailing '/'; removed at exit.
inline const std::string& ScratchFolder() {
  static const std::string folder = [] {
    // Memory first (inputs are written for every run); the temporary folder
    // where /dev/shm is missing or not ours to write (a chroot's bare /dev).
    std::string pattern;
    for (const std::string& base : {std::string("/dev/shm"), std::filesystem::temp_directory_path().string()}) {
      pattern = base + "/varnel-fuzz-XXXXXX";
      if (mkdtemp(pattern.data())) break;
      pattern.clear();
    }
    if (pattern.empty()) std::abort();
    static const std::string removed = pattern;
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(removed, ignored);
    });
    return pattern + "/";
  }();
  return folder;
}

// Writes `size` bytes to `name` in the scratch folder; returns the path.
inline std::string WriteInput(const std::string& name, const std::uint8_t* data, std::size_t size) {
  const std::string path = ScratchFolder() + name;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
  return path;
}

inline void RemoveInput(const std::string& name) { std::remove((ScratchFolder() + name).c_str()); }

}  // namespace fuzzing
