/*
 * Reads into a local array and copies it out only after success, so a failed read cannot leave
 * half a palette.
 */
#include "player/formats/palettefile.h"

#include "player/formats/qfile.h"

namespace vn {

void ReadPaletteFile(const std::string& path, TVnGameColours& colours) {
  TVnGameColours read;
  TQFile(path, "rb").Read(read.data(), read.size());
  colours = read;
}

}  // namespace vn
