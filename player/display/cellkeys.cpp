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
  if (i < bytes.size()) {
    // The last few as one word: the count of bytes, in the key already,
    // tells the padding from zeros.
    std::uint64_t word = 0;
    std::memcpy(&word, bytes.data() + i, bytes.size() - i);
    key = MixKey(key, word);
  }
  return key;
}

void CellKeys::Forget(std::uint64_t& counter) {
  for (int cell = 0; cell < kKeyCellCount; ++cell) Set(cell, MixKey(++counter, kForgotten));
}

void CellKeys::CopyRow(const CellKeys& from, int row) {
  const auto start = static_cast<std::size_t>(row * kKeyCellColumns);
  std::copy_n(from.keys_.begin() + static_cast<std::ptrdiff_t>(start), kKeyCellColumns,
              keys_.begin() + static_cast<std::ptrdiff_t>(start));
  rowSums_[static_cast<std::size_t>(row)] = from.RowSum(row);
  dirtyRows_ &= ~(std::uint32_t{1} << row);
}

void TakeChangedRects(const CellKeys& now, CellKeys& shown, std::vector<TRect>& out) {
  out.clear();
  // Mostly nothing changed.
  if (now == shown) return;
  // The rectangles that reach the top of the row being looked at; at most
  // one run in two cells of a row.
  std::array<std::size_t, kKeyCellColumns> open{}, reaching{};
  std::size_t openCount = 0;
  for (int row = 0; row < kKeyCellRows; ++row) {
    std::size_t reachingCount = 0;
    if (now.SameRow(shown, row)) {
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
    shown.CopyRow(now, row);
  }
}

}  // namespace vn
