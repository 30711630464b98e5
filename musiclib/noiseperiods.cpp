#include "musiclib/noiseperiods.h"

namespace sonnik {

namespace {

constexpr std::array<std::uint8_t, 16> kOpening = {2, 3, 5, 9, 2, 2, 3, 2, 8, 2, 11, 3, 2, 4, 6, 2};

// How often each period 0..17 occurs in the whole table.
constexpr std::array<int, 18> kCounts = {0, 0, 128, 77, 17, 9, 4, 5, 3, 4, 2, 1, 1, 1, 1, 1, 1, 1};

// The rest of the table after the fixed opening: the remaining periods in
// ascending order, each placed 97 entries after the one before (modulo 240),
// which spreads every period evenly over the table.
constexpr std::array<std::uint8_t, 256> BuildTable() {
  std::array<int, 18> left = kCounts;
  for (const std::uint8_t p : kOpening) --left[p];
  std::array<std::uint8_t, 256> table{};
  for (std::size_t i = 0; i < kOpening.size(); ++i) table[i] = kOpening[i];
  constexpr int kRest = 256 - 16;
  int j = 0;
  for (int period = 2; period <= 17; ++period) {
    for (int n = 0; n < left[period]; ++n, ++j) table[16 + (j * 97) % kRest] = static_cast<std::uint8_t>(period);
  }
  return table;
}

}  // namespace

constexpr std::array<std::uint8_t, 256> NoiseTable = BuildTable();

}  // namespace sonnik
