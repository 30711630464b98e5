#include "musiclib/filereader.h"

#include <cstdio>
#include <memory>

#include "player/platform/gamefile.h"

namespace sonnik {

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const char* name) {
  const std::string path = vn::FindGameFile("", name);
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!file) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  std::uint8_t block[65536];
  for (;;) {
    const std::size_t got = std::fread(block, 1, sizeof block, file.get());
    bytes.insert(bytes.end(), block, block + got);
    if (got < sizeof block) break;
  }
  if (std::ferror(file.get())) return std::nullopt;
  return bytes;
}

}  // namespace sonnik
