/*
 * Reads decimal numbers and comma-separated lists out of text, giving 0 where nothing readable
 * stands.
 */
#include "musiclib/mmlnumbers.h"

#include <charconv>

namespace sonnik {

std::int32_t ReadWholeNumber(std::string_view text) {
  // from_chars takes '-' but not '+', so the plus is dropped here; the digit check keeps "+-5"
  // from being read as -5.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (text.empty() || text.front() < '0' || text.front() > '9') return 0;
  }
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return 0;
  return value;
}

std::int32_t ReadLeadingNumber(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // Unsigned arithmetic wraps on overflow without undefined behaviour: "4294967297" gives 1.
  std::uint32_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') break;
    value = value * 10u + static_cast<std::uint32_t>(c - '0');
  }
  return static_cast<std::int32_t>(negative ? 0u - value : value);
}

std::vector<std::int32_t> ReadValues(std::string_view text, int count, std::int32_t (*read)(std::string_view)) {
  std::vector<std::int32_t> values(count, 0);
  // With a count of 4, "5,,7" gives 5, 0, 7, 0; values beyond the count are ignored.
  for (int i = 0; i < count; ++i) {
    const std::size_t comma = text.find(',');
    values[i] = read(text.substr(0, comma));
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return values;
}

}  // namespace sonnik
