// The lines of text drawn lately, each with its glyphs resolved (decoded and
// found in the glyph caches) and keyed. Games draw their windows again every
// frame: a line drawn again at the same place in the same colour set, with
// the same bytes, while the glyph caches hold what they held, is then found
// by its bytes instead of being resolved again. A place may hold several
// lines, as windows draw one text over another in a frame.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "player/display/cellkeys.h"

namespace vn {

// `Glyph` is where one character's pixels lie (the surface's own type).
template <typename Glyph>
class ResolvedLines {
 public:
  // Where a line is drawn and in which colour set.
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

  // The line kept for `text` at `place` when it was resolved against
  // `sources`; null otherwise.
  const Line* Find(const Place& place, std::string_view text, std::uint64_t sources) {
    const std::uint64_t hash = std::hash<std::string_view>{}(text);
    const std::size_t first = FirstOf(place, hash);
    for (std::size_t i = first; i < first + kWays; ++i) {
      if (tags_[i].lastUse == 0 || tags_[i].place != place || tags_[i].textHash != hash) continue;
      const Line& line = lines_[i];
      if (line.sources != sources || line.text != text) continue;
      tags_[i].lastUse = ++uses_;
      return &line;
    }
    return nullptr;
  }

  // The line to resolve `text` at `place` into: the one kept for them, else
  // the one used least lately of those that share their slot. What it held
  // stays until overwritten.
  Line& Reuse(const Place& place, std::string_view text) {
    const std::uint64_t hash = std::hash<std::string_view>{}(text);
    const std::size_t first = FirstOf(place, hash);
    std::size_t pick = first;
    for (std::size_t i = first; i < first + kWays; ++i) {
      if (tags_[i].lastUse != 0 && tags_[i].place == place && tags_[i].textHash == hash && lines_[i].text == text) {
        pick = i;
        break;
      }
      if (tags_[i].lastUse < tags_[pick].lastUse) pick = i;
    }
    tags_[pick] = {place, hash, ++uses_};
    return lines_[pick];
  }

  // Forgets every line.
  void Clear() { tags_.fill({}); }

 private:
  // Four lines for each of 64 slots that lines are spread over: more lines
  // than a screen of windows shows, and a line is looked for among four.
  static constexpr std::size_t kWays = 4;
  static constexpr std::size_t kSlots = 64;
  static std::size_t FirstOf(const Place& place, std::uint64_t textHash) {
    return MixKey(MixKey(PackPoint(place.x, place.y), static_cast<std::uint64_t>(place.colourSet)), textHash) %
           kSlots * kWays;
  }

  struct Tag {
    Place place;
    std::uint64_t textHash = 0;
    std::uint64_t lastUse = 0;  // 0 for no line
  };
  std::array<Tag, kWays * kSlots> tags_{};
  std::vector<Line> lines_;
  std::uint64_t uses_ = 0;
};

}  // namespace vn
