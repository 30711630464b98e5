// The families the options dialog offers for the game's text.
#pragma once

#include <string>
#include <vector>

namespace vn {

// One family of the list: `name` is what the settings store (CP932 bytes),
// `utf8` the same name for showing.
struct FontFamilyName {
  std::string name;
  std::string utf8;
};

// Installed families that are fixed-pitch or dual-width and cover Japanese,
// each once, sorted by name. A family is listed under its Japanese name where
// it has one that CP932 can hold, else under its first such name; a family
// with no such name is left out (the settings could not name it).
std::vector<FontFamilyName> ListGlyphFontFamilies();

}  // namespace vn
