/*
 * Finds a game file by name, reads it whole up to a size limit and turns any failed read into
 * nullopt.
 */
#include "musiclib/filereader.h"

#include "fileio/gamefile.h"
#include "fileio/regularfile.h"

namespace sonnik {

std::optional<std::vector<std::uint8_t>> ReadGameFile(const char* name, std::size_t limit) {
  std::vector<std::uint8_t> bytes;
  if (vn::fileio::ReadWholeFile(vn::fileio::FindGameFile("", name), bytes, limit) != vn::fileio::FileRead::Ok) {
    return std::nullopt;
  }
  return bytes;
}

}  // namespace sonnik
