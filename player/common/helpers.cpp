/*
 * Builds padded number texts and folder names, and draws the game's random numbers. Random and
 * Vary share one state, which each draw moves on by a step, so an added, dropped or reordered call
 * changes every later result until ResetRandom.
 */
#include "player/common/helpers.h"

namespace vn {

namespace {

// Start-up state: the state is set to 1 and one value is drawn and discarded.
constexpr std::uint32_t kStartState = 1u * 22695477u + 1u;
std::uint32_t randomState = kStartState;

int NextRandomValue() {
  // Unsigned arithmetic wraps at 32 bits, as the sequence needs; bits 16 to 30 become the value, 0
  // to 32767.
  randomState = randomState * 22695477u + 1u;
  return static_cast<int>((randomState >> 16) & 0x7FFF);
}

}  // namespace

std::string IntToStr2(int n) {
  std::string s = std::to_string(n);
  if (n >= 0 && n <= 9) s.insert(s.begin(), '0');
  return s;
}

std::string FormatNumber(int n, int width) {
  std::string s = std::to_string(n);
  if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<std::size_t>(width) - s.size(), ' ');
  return s;
}

std::string FormatWideNumber(int n, int width) {
  std::string digits;
  if (n >= 0) {
    for (char c : std::to_string(n)) {
      // Each digit takes two bytes, 0x82 and then 0x4F plus its value: 7 gives 0x82 0x56. So 12 in
      // a width of 6 gets two spaces.
      digits += '\x82';
      digits += static_cast<char>(0x4F + (c - '0'));
    }
  }
  if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<std::size_t>(width) - digits.size(), ' ');
  return digits;
}

std::string AddTrailingBackslash(std::string_view s) {
  std::string out(s);
  bool lastIsSeparator = false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (IsSjisLeadByte(b) && i + 1 < s.size()) {
      ++i;  // the trail byte may have the separator's value; it is not one
      lastIsSeparator = false;
    } else {
      lastIsSeparator = (b == '/');
    }
  }
  if (!lastIsSeparator) out += '/';
  return out;
}

void ResetRandom() { randomState = kStartState; }

int Random(int n) {
  // 64 bits keep r * n from overflowing for a large n. With r = 16384 and n = 6 the result is 3.
  const std::int64_t r = NextRandomValue();
  return static_cast<int>(r * n / 32768);
}

int Vary(int a) {
  if (a <= 0) return Random(4) == 0 ? 1 : 0;
  const int d = Random(2);
  // For a = 20, e is 0 to 4 and the result 16 to 24. Below 4 the range is 0, so a comes back
  // unchanged.
  const int e = Random(a / 4);
  return d == 0 ? a + e : a - e;
}

std::uint8_t ReverseDirection(std::uint8_t facing) {
  static constexpr std::uint8_t kReverse[5] = {2, 3, 0, 1, 4};
  return facing < 5 ? kReverse[facing] : facing;
}

}  // namespace vn
