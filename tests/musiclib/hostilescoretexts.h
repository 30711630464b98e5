// Pieces of the scores that ask for work without time, shared by the tests
// that bound the sequencer's work and the benchmarks that time it.
#pragma once

#include <string>

namespace hostile {

inline std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// Tied whole notes whose lengths add up to 65536 ticks: the 16-bit length
// wraps to a note that lasts no time.
inline std::string TimelessNote() { return Repeat("C1&", 1023) + "C1"; }

inline std::string OnEveryChannel(const std::string& line) {
  std::string mml;
  for (const char* channel : {"1", "2", "3", "4", "5", "6", "D"}) mml += std::string(channel) + ":" + line + "\n";
  return mml;
}

// Lines without notes on every channel whose counts share no factor, so that
// the score comes back to no state soon.
inline std::string LinesOfPrimeCounts() {
  std::string mml;
  const char* channels[] = {"1", "2", "3", "4", "5", "6", "D"};
  const int lines[] = {2, 3, 5, 7, 11, 13, 17};
  for (int c = 0; c < 7; ++c) {
    for (int l = 0; l < lines[c]; ++l) mml += std::string(channels[c]) + ":V" + std::to_string(l) + "\n";
  }
  return mml;
}

}  // namespace hostile
