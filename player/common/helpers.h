// Small helpers shared by the whole player: number texts, folder names, the
// game's random numbers, facings and wrap-safe millisecond differences.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vn {

// Decimal with at least two digits ("07", "15", "100"): numbered file names.
std::string IntToStr2(int n);

// Decimal of n right-aligned with half-width spaces to `width` characters;
// a longer text is not cut.
std::string FormatNumber(int n, int width);

// Full-width Shift-JIS digits of n right-aligned with half-width spaces to
// `width` bytes; a negative n gives no digits.
std::string FormatWideNumber(int n, int width);

// Appends the path separator unless the text already ends with one that is not
// the trail byte of a Shift-JIS double-byte character.
std::string AddTrailingBackslash(std::string_view s);

// True when byte b starts a Shift-JIS double-byte character.
constexpr bool IsSjisLeadByte(unsigned char b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// The game's one random generator. Its sequence is the same in every run; the
// reset puts it back to its start-up state (tests call it).
void ResetRandom();
int Random(int n);  // trunc(r * n / 32768): 0 .. n-1 for n > 0; always draws once
int Vary(int a);    // a randomised by about a quarter, always draws twice

// 0 up, 1 right, 2 down, 3 left, 4 none: the opposite facing.
std::uint8_t ReverseDirection(std::uint8_t facing);

// Milliseconds from `then` to `now` across the wrap of the 32-bit counter.
constexpr std::uint32_t TimeDiff(std::uint32_t now, std::uint32_t then) { return now - then; }

}  // namespace vn
