#include "player/display/cellkeys.h"

#include <cstring>

namespace vn {

namespace {

// Keys of cells whose content is unknown, apart from those of any drawing.
constexpr std::uint64_t kForgotten = 0x464F52474F54544Eu;

}  // namespace

std::uint64_t KeyOfBytes(std::span<const std::uint8_t> bytes, std::int32_t pitch) {
  std::uint64_t key = MixKey(bytes.size(), static_cast<std::uint64_t>(pitch));
  std::size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + i, 8);
    key = MixKey(key, word);
  }
  for (; i < bytes.size(); ++i) key = MixKey(key, bytes[i]);
  return key;
}

void CellKeys::Forget(std::uint64_t& counter) {
  for (std::uint64_t& key : keys_) key = MixKey(++counter, kForgotten);
}

void TakeChangedRects(const CellKeys& now, CellKeys& shown, std::vector<TRect>& out) {
  out.clear();
  // Mostly nothing changed: one comparison of everything says so.
  if (now.All() == shown.All()) return;
  // The rectangles that reach the top of the row being looked at; at most
  // one run in two cells of a row.
  std::array<std::size_t, kKeyCellColumns> open{}, reaching{};
  std::size_t openCount = 0;
  for (int row = 0; row < kKeyCellRows; ++row) {
    std::size_t reachingCount = 0;
    const auto* rowNow = &now.All()[static_cast<std::size_t>(row * kKeyCellColumns)];
    const auto* rowShown = &shown.All()[static_cast<std::size_t>(row * kKeyCellColumns)];
    if (std::memcmp(rowNow, rowShown, kKeyCellColumns * sizeof(std::uint64_t)) == 0) {
      openCount = 0;
      continue;
    }
    for (int column = 0; column < kKeyCellColumns;) {
      if (now[row * kKeyCellColumns + column] == shown[row * kKeyCellColumns + column]) {
        ++column;
        continue;
      }
      int end = column + 1;
      while (end < kKeyCellColumns && now[row * kKeyCellColumns + end] != shown[row * kKeyCellColumns + end]) ++end;
      const TRect run{column * kKeyCellSize, row * kKeyCellSize, end * kKeyCellSize, (row + 1) * kKeyCellSize};
      std::size_t index = out.size();
      for (std::size_t i = 0; i < openCount; ++i) {
        TRect& above = out[open[i]];
        if (above.left == run.left && above.right == run.right) {
          above.bottom = run.bottom;
          index = open[i];
          break;
        }
      }
      if (index == out.size()) out.push_back(run);
      reaching[reachingCount++] = index;
      column = end;
    }
    open = reaching;
    openCount = reachingCount;
    std::memcpy(&shown[row * kKeyCellColumns], rowNow, kKeyCellColumns * sizeof(std::uint64_t));
  }
}

}  // namespace vn
