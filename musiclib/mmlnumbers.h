// Number reading for score and sound-definition texts.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace sonnik {

// The whole text as a decimal integer with an optional sign; 0 when the text
// is empty, holds anything else, or does not fit 32 bits.
std::int32_t ReadWholeNumber(std::string_view text);

// An optional sign and the digits after it, up to the first other byte; 0
// without digits. Longer numbers keep their low 32 bits.
std::int32_t ReadLeadingNumber(std::string_view text);

// Up to `count` values separated by commas, each read by `read`; missing
// values are 0.
std::vector<std::int32_t> ReadValues(std::string_view text, int count, std::int32_t (*read)(std::string_view));

}  // namespace sonnik
