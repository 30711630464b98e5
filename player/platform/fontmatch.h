// Finding font files through fontconfig: a family by name, the Japanese
// stand-in, and the families offered for the game's text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vn {

struct FontFile {
  std::string path;
  int index = 0;       // face index inside the file (collections)
  std::string family;  // UTF-8, the family name fontconfig lists first
};

// The face of the family called `utf8Name` (any of the family's names,
// ignoring case and blanks), bold or regular as the family offers it; nothing
// when no installed family has that name.
std::optional<FontFile> FindFontFamily(std::string_view utf8Name, bool bold);

// The family that stands in for a missing one: IPAGothic where installed, else
// the best fixed-pitch font that covers Japanese, else any font that covers
// Japanese (never one that only covers Chinese, whose kanji forms differ).
std::optional<FontFile> FindJapaneseStandIn(bool bold);

}  // namespace vn
