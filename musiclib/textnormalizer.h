// Prepares score and sound-definition texts for reading: every CR and LF
// becomes a zero byte (a line end), other control bytes and blanks are
// dropped, letters a-z are upper-cased, every other byte (Shift-JIS included)
// passes unchanged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sonnik {

// The normalised text, zero-filled to `length` bytes, plus one closing zero.
std::vector<std::uint8_t> NormalizeText(const std::uint8_t* source, std::size_t length);

}  // namespace sonnik
