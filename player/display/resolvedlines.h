// The lines of text drawn lately, each with its glyphs resolved (decoded and
// found in the glyph caches) and keyed. Games draw their windows again every
// frame: a line drawn again at the same place in the same colour set, with
// the same bytes, while the glyph caches hold what they held, is then found
// by comparing its bytes instead of being resolved again.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "player/display/cellkeys.h"

namespace vn {

// `Glyph` is where one character's pixels lie (the surface's own type).
template <typename Glyph>
class ResolvedLines {
 public:
  // Where a line is drawn and in which colour set; one line is kept a place.
  struct Place {
    std::int32_t x = 0, y = 0, colourSet = 0;
    constexpr bool operator==(const Place&) const = default;
  };
  struct Line {
    std::string text;
    // A key of what the glyph caches held when the line was resolved: its
    // glyphs point into them.
    std::uint64_t sources = 0;
    std::vector<Glyph> glyphs;
    std::int32_t width = 0;  // of all its glyphs
    std::uint64_t key = 0;   // of its glyphs' pixels
  };

  ResolvedLines() : lines_(kWays * kSlots) {}

  // The line kept for `place` when it was resolved from `text` against
  // `sources`; null otherwise.
  const Line* Find(const Place& place, std::string_view text, std::uint64_t sources) {
    const std::size_t first = FirstOf(place);
    for (std::size_t i = first; i < first + kWays; ++i) {
      if (tags_[i].lastUse == 0 || tags_[i].place != place) continue;
      const Line& line = lines_[i];
      if (line.sources != sources || line.text != text) return nullptr;
      tags_[i].lastUse = ++uses_;
      return &line;
    }
    return nullptr;
  }

  // The line to resolve for `place` into: the one kept there, else the one
  // used least lately of those that share its slot. What it held stays until
  // overwritten.
  Line& Reuse(const Place& place) {
    const std::size_t first = FirstOf(place);
    std::size_t pick = first;
    for (std::size_t i = first; i < first + kWays; ++i) {
      if (tags_[i].lastUse != 0 && tags_[i].place == place) {
        pick = i;
        break;
      }
      if (tags_[i].lastUse < tags_[pick].lastUse) pick = i;
    }
    tags_[pick] = {place, ++uses_};
    return lines_[pick];
  }

  // Forgets every line.
  void Clear() { tags_.fill({}); }

 private:
  // Four lines for each of 64 slots that places are spread over: more lines
  // than a screen of windows shows, and a place is looked for among four.
  static constexpr std::size_t kWays = 4;
  static constexpr std::size_t kSlots = 64;
  static std::size_t FirstOf(const Place& place) {
    return MixKey(PackPoint(place.x, place.y), static_cast<std::uint64_t>(place.colourSet)) % kSlots * kWays;
  }

  struct Tag {
    Place place;
    std::uint64_t lastUse = 0;  // 0 for no line
  };
  std::array<Tag, kWays * kSlots> tags_{};
  std::vector<Line> lines_;
  std::uint64_t uses_ = 0;
};

}  // namespace vn
