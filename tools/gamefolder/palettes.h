// The game's palette files: 16 colours of red, green, blue, one byte each
// holding an intensity 0..15, 48 bytes with no header.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "tools/gamefolder/files.h"

namespace gamefolder {

struct Rgb4 {
  std::uint8_t red, green, blue;  // 0..15
};
using Palette16 = std::array<Rgb4, 16>;

inline const char* const kTitlePaletteFile = "OpnTitle.rgb";
inline const char* const kMapPaletteFile = "Palet.dat";
inline const char* const kBattlePaletteFile = "Palet2.dat";

Bytes EncodePalette(const Palette16& colours);
void WritePalette(const std::string& folder, const std::string& name, const Palette16& colours);

}  // namespace gamefolder
