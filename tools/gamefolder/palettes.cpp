/*
 * Writes a palette colour by colour in index order; intensities are copied as given, so the caller
 * keeps them within 0..15.
 */
#include "tools/gamefolder/palettes.h"

namespace gamefolder {

Bytes EncodePalette(const Palette16& colours) {
  Bytes out;
  out.reserve(48);
  for (const Rgb4& c : colours) out.insert(out.end(), {c.red, c.green, c.blue});
  return out;
}

void WritePalette(const std::string& folder, const std::string& name, const Palette16& colours) {
  WriteFile(Join(folder, name), EncodePalette(colours));
}

}  // namespace gamefolder
