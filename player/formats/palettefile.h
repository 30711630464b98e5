// The game's 16-colour palette files (OpnTitle.rgb, Palet.dat, Palet2.dat):
// 16 colours of red, green and blue, one byte each holding an intensity 0..15.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace vn {

using TVnGameColours = std::array<std::uint8_t, 48>;

// Reads the first 48 bytes of the file. Throws TQFile::CantOpen when the file
// cannot be opened and TQFile::CantRead when it is shorter; `colours` is then
// unchanged.
void ReadPaletteFile(const std::string& path, TVnGameColours& colours);

}  // namespace vn
