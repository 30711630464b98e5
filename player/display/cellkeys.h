// What the display knows of its two screen buffers without looking at their
// pixels: one key per 16×16 cell that stands for the cell's content. A
// drawing that sets every pixel of a cell gives it a key made from what it
// draws there alone (the same chip, the same fill colour); a drawing that
// leaves some pixels as they were gives it a key made from the cell's key
// before and what it drew. So two cells with equal keys hold the same pixels,
// a drawing that would give a cell the key it has already need not touch
// it, and the cells whose keys differ from those of the frame on screen are
// the only ones to present.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <vector>

#include "player/common/geometry.h"

namespace vn {

inline constexpr int kKeyCellSize = 16;
inline constexpr int kKeyCellColumns = 640 / kKeyCellSize;
inline constexpr int kKeyCellRows = 480 / kKeyCellSize;
inline constexpr int kKeyCellCount = kKeyCellColumns * kKeyCellRows;

// Combines two values into a key; a change of either changes the result.
constexpr std::uint64_t MixKey(std::uint64_t a, std::uint64_t b) {
  std::uint64_t h = a * 0x9E3779B97F4A7C15u ^ (b + 0x632BE59BD9B4E019u);
  h ^= h >> 31;
  h *= 0xBF58476D1CE4E5B9u;
  h ^= h >> 29;
  h *= 0x94D049BB133111EBu;
  h ^= h >> 32;
  return h;
}

constexpr std::uint64_t PackPoint(std::int32_t x, std::int32_t y) {
  return static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32 | static_cast<std::uint32_t>(y);
}

// A key for the bytes of a small surface; the pitch is part of it, since the
// same bytes in rows of another length are another picture.
std::uint64_t KeyOfBytes(std::span<const std::uint8_t> bytes, std::int32_t pitch);

// How one drawing sets the cells it touches.
struct CellWrite {
  // The drawing and everything its pixels depend on but the position: the
  // kind, the source's content key, the colour key.
  std::uint64_t what = 0;
  // Sets every pixel of its rectangle whatever was there before.
  bool opaque = true;
  // Its pixels come from a source position (a copy) rather than being one colour.
  bool positional = false;
  // The source position of the rectangle's top-left corner.
  std::int32_t sourceX = 0, sourceY = 0;
  constexpr bool operator==(const CellWrite&) const = default;
};

class CellKeys {
 public:
  std::uint64_t operator[](int cell) const { return keys_[static_cast<std::size_t>(cell)]; }
  const std::array<std::uint64_t, kKeyCellCount>& All() const { return keys_; }
  void Set(int cell, std::uint64_t key) {
    keys_[static_cast<std::size_t>(cell)] = key;
    MarkRow(cell / kKeyCellColumns);
  }

  // Whether two sets of keys, or one row of them, are the same, told by a
  // sum of each row's keys, each times a factor of its column, rather than
  // by reading them all: the keys of a whole screen are too many to read
  // each frame. A row with one key changed always has another sum (the
  // factors are odd); as with the keys themselves, rows with more changed
  // are taken for the same only by a coincidence of 64-bit hashes.
  bool operator==(const CellKeys& other) const {
    for (int row = 0; row < kKeyCellRows; ++row) {
      if (!SameRow(other, row)) return false;
    }
    return true;
  }
  bool SameRow(const CellKeys& other, int row) const { return RowSum(row) == other.RowSum(row); }
  void CopyRow(const CellKeys& from, int row);

  // Gives every cell a key of its own that no drawing produces: the content
  // is unknown (written through a lock, lost, or never drawn).
  void Forget(std::uint64_t& counter);

  // The key of the cell at (cellX, cellY) pixels after `write` over `rect`
  // (which touches it), from its key `before`.
  static std::uint64_t After(std::uint64_t before, const CellWrite& write, const TRect& rect, std::int32_t cellX,
                             std::int32_t cellY) {
    const std::int32_t left = std::max(rect.left, cellX), top = std::max(rect.top, cellY);
    const std::int32_t right = std::min(rect.right, cellX + kKeyCellSize);
    const std::int32_t bottom = std::min(rect.bottom, cellY + kKeyCellSize);
    const std::int32_t sx = write.positional ? write.sourceX + left - rect.left : 0;
    const std::int32_t sy = write.positional ? write.sourceY + top - rect.top : 0;
    if (write.opaque && left == cellX && top == cellY && right == cellX + kKeyCellSize &&
        bottom == cellY + kKeyCellSize) {
      // Every pixel comes from the drawing: what was there does not matter.
      return MixKey(write.what, write.positional ? PackPoint(sx, sy) : 0);
    }
    // The part of the cell drawn (5 bits a side) and where it comes from
    // (sources are at most 8192 pixels a side).
    const std::uint64_t part = static_cast<std::uint64_t>(left - cellX) | static_cast<std::uint64_t>(top - cellY) << 5 |
                               static_cast<std::uint64_t>(right - cellX) << 10 |
                               static_cast<std::uint64_t>(bottom - cellY) << 15;
    const std::uint64_t from = static_cast<std::uint64_t>(static_cast<std::uint16_t>(sx)) << 20 |
                               static_cast<std::uint64_t>(static_cast<std::uint16_t>(sy)) << 36;
    return MixKey(MixKey(before, write.what), part | from | std::uint64_t{1} << 63);
  }

  // Sets the keys of the cells `rect` (on the screen) touches as `write`
  // leaves them, and calls `draw(part)` for every part of `rect` whose cells
  // changed key: runs of neighbouring cells in one row of cells.
  template <typename Draw>
  void Apply(const TRect& rect, const CellWrite& write, Draw draw) {
    const std::uint64_t filled = MixKey(write.what, 0);
    ApplyKeys(
        rect,
        [&](std::uint64_t before, std::int32_t cellX, std::int32_t cellY, bool whole) {
          if (!whole || !write.opaque) return After(before, write, rect, cellX, cellY);
          if (!write.positional) return filled;
          return MixKey(write.what, PackPoint(write.sourceX + cellX - rect.left, write.sourceY + cellY - rect.top));
        },
        draw);
  }

  // As Apply, for a drawing that waits: the keys only.
  void Update(const TRect& rect, const CellWrite& write) {
    const std::uint64_t filled = MixKey(write.what, 0);
    const int first = rect.left / kKeyCellSize, last = (rect.right - 1) / kKeyCellSize;
    // The columns of cells the rectangle covers from side to side.
    const int wholeFrom = (rect.left + kKeyCellSize - 1) / kKeyCellSize, wholeTo = rect.right / kKeyCellSize;
    for (int row = rect.top / kKeyCellSize; row <= (rect.bottom - 1) / kKeyCellSize; ++row) {
      const std::int32_t cellY = row * kKeyCellSize;
      const bool wholeRows = write.opaque && rect.top <= cellY && cellY + kKeyCellSize <= rect.bottom;
      std::uint64_t* keys = &keys_[static_cast<std::size_t>(row * kKeyCellColumns)];
      MarkRow(row);
      for (int column = first; column <= last; ++column) {
        if (wholeRows && column >= wholeFrom && column < wholeTo) {
          if (!write.positional) {
            std::fill(keys + column, keys + wholeTo, filled);
            column = wholeTo - 1;
            continue;
          }
          keys[column] = MixKey(write.what, PackPoint(write.sourceX + column * kKeyCellSize - rect.left,
                                                      write.sourceY + cellY - rect.top));
        } else {
          keys[column] = After(keys[column], write, rect, column * kKeyCellSize, cellY);
        }
      }
    }
  }

  // As Apply, with each key given by `keyOf(before, cellX, cellY, whole)`,
  // where `whole` tells that `rect` covers the cell.
  template <typename KeyOf, typename Draw>
  void ApplyKeys(const TRect& rect, KeyOf keyOf, Draw draw) {
    const int firstColumn = rect.left / kKeyCellSize, lastColumn = (rect.right - 1) / kKeyCellSize;
    const int firstRow = rect.top / kKeyCellSize, lastRow = (rect.bottom - 1) / kKeyCellSize;
    for (int row = firstRow; row <= lastRow; ++row) {
      const std::int32_t cellY = row * kKeyCellSize;
      const std::int32_t top = std::max(rect.top, cellY), bottom = std::min(rect.bottom, cellY + kKeyCellSize);
      const bool wholeRows = top == cellY && bottom == cellY + kKeyCellSize;
      std::uint64_t* keys = &keys_[static_cast<std::size_t>(row * kKeyCellColumns)];
      MarkRow(row);
      int runStart = -1;
      for (int column = firstColumn; column <= lastColumn + 1; ++column) {
        bool changed = false;
        if (column <= lastColumn) {
          const std::int32_t cellX = column * kKeyCellSize;
          const bool whole = wholeRows && cellX >= rect.left && cellX + kKeyCellSize <= rect.right;
          const std::uint64_t next = keyOf(keys[column], cellX, cellY, whole);
          changed = next != keys[column];
          keys[column] = next;
        }
        if (changed && runStart < 0) runStart = column;
        if (!changed && runStart >= 0) {
          draw(TRect{std::max(rect.left, runStart * kKeyCellSize), top, std::min(rect.right, column * kKeyCellSize),
                     bottom});
          runStart = -1;
        }
      }
    }
  }

 private:
  // A row's sum, worked out again if its keys were written since.
  std::uint64_t RowSum(int row) const {
    if (dirtyRows_ >> row & 1u) {
      const std::uint64_t* keys = &keys_[static_cast<std::size_t>(row * kKeyCellColumns)];
      std::uint64_t sum = 0;
      for (std::size_t column = 0; column < kColumnFactors.size(); ++column) sum += keys[column] * kColumnFactors[column];
      rowSums_[static_cast<std::size_t>(row)] = sum;
      dirtyRows_ &= ~(std::uint32_t{1} << row);
    }
    return rowSums_[static_cast<std::size_t>(row)];
  }
  void MarkRow(int row) { dirtyRows_ |= std::uint32_t{1} << row; }
  static_assert(kKeyCellRows <= 32);

  // Odd and each column's own, so that keys that trade places change the sum.
  static constexpr std::array<std::uint64_t, kKeyCellColumns> kColumnFactors = [] {
    std::array<std::uint64_t, kKeyCellColumns> factors{};
    for (int column = 0; column < kKeyCellColumns; ++column) {
      factors[static_cast<std::size_t>(column)] = MixKey(static_cast<std::uint64_t>(column), 0x636F6C756D6E73u) | 1;
    }
    return factors;
  }();
  std::array<std::uint64_t, kKeyCellCount> keys_{};
  // Kept for the rows not written since they were worked out (at first
  // every key is 0, and so is every sum).
  mutable std::array<std::uint64_t, kKeyCellRows> rowSums_{};
  mutable std::uint32_t dirtyRows_ = 0;
};

// A key of what a frame's drawings do to the cell keys, one after another,
// kept instead of the steps themselves: comparing it costs no reading of
// memory that is cold by the next frame. Each word goes into the key one to
// one, so two frames of as many steps that differ in a single word never
// share a key; others do only by a coincidence of 64-bit hashes.
class StepsKey {
 public:
  void Add(const CellWrite& write, const TRect& target, std::uint64_t grid) {
    Mix(write.what);
    Mix(PackPoint(write.sourceX, write.sourceY));
    // The target lies on a screen buffer: 16 bits a side hold it.
    Mix(static_cast<std::uint64_t>(static_cast<std::uint16_t>(target.left)) |
        static_cast<std::uint64_t>(static_cast<std::uint16_t>(target.top)) << 16 |
        static_cast<std::uint64_t>(static_cast<std::uint16_t>(target.right)) << 32 |
        static_cast<std::uint64_t>(static_cast<std::uint16_t>(target.bottom)) << 48);
    Mix(grid << 2 | static_cast<std::uint64_t>(write.opaque) << 1 | static_cast<std::uint64_t>(write.positional));
    ++count_;
  }
  constexpr bool operator==(const StepsKey&) const = default;

 private:
  void Mix(std::uint64_t word) { key_ = (std::rotl(key_, 23) ^ word) * 0x9E3779B97F4A7C15u; }
  std::uint64_t key_ = 0;
  std::uint64_t count_ = 0;
};

// The parts of the screen whose cells differ between `now` and `shown`: runs
// of cells in a row of cells, joined with the same run of the rows below.
// Then `shown` takes the keys of `now`.
void TakeChangedRects(const CellKeys& now, CellKeys& shown, std::vector<TRect>& out);

}  // namespace vn
