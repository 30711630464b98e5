// A compiled score: the code of the seven channels (0 drums, 1-3 FM, 4-6
// square wave) and of up to 256 macros. A channel or macro that never got a
// line has no block.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace sonnik {

struct CodeBlock {
  bool exists = false;
  std::vector<std::uint8_t> bytes;
};

constexpr int kMacroCount = 256;

struct TMMLScore {
  std::array<CodeBlock, 7> Channels{};
  std::array<CodeBlock, kMacroCount> Macros{};
  // A macro's number is the position of its name here.
  std::vector<std::string> MacroNames;

  void Clear() { *this = TMMLScore{}; }
};

}  // namespace sonnik
