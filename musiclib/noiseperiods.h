// Noise periods: a fixed table of 256 short periods, most of them 2 and 3,
// and the generator that walks it for the effects' noise source.
#pragma once

#include <array>
#include <cstdint>

namespace sonnik {

// 128 entries 2, 77 entries 3, 17 entries 4, 9 entries 5, 4 entries 6,
// 5 entries 7, 3 entries 8, 4 entries 9, 2 entries 10 and one each of 11 to
// 17, scattered. Computed when the library is built.
extern const std::array<std::uint8_t, 256> NoiseTable;

// Walks the table with an odd stride that changes every 256 calls. Each
// player owns one, used only under its render lock, so that the effect and
// drum streams take their periods one after the other.
class NoisePeriodGenerator {
 public:
  std::uint8_t Next() {
    const std::uint8_t period = NoiseTable[index_];
    index_ = static_cast<std::uint8_t>(index_ + stride_);
    if (++counter_ == 0) stride_ = static_cast<std::uint8_t>((stride_ + 2) & 7);
    return period;
  }
  void Reset() { *this = NoisePeriodGenerator{}; }

 private:
  std::uint8_t index_ = 0;
  std::uint8_t stride_ = 1;
  std::uint8_t counter_ = 220;
};

}  // namespace sonnik
