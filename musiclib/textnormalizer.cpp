/*
 * Compacts the text in one pass, each kept byte landing at or before its source position.
 */
#include "musiclib/textnormalizer.h"

namespace sonnik {

std::vector<std::uint8_t> NormalizeText(const std::uint8_t* source, std::size_t length) {
  std::vector<std::uint8_t> text(length + 1, 0);
  std::size_t out = 0;
  for (std::size_t i = 0; i < length; ++i) {
    const std::uint8_t c = source[i];
    if (c == '\r' || c == '\n') {
      // A CR LF pair yields two zeros, the second ending an empty line.
      text[out++] = 0;
    } else if (c <= ' ') {
      continue;
    } else if (c >= 'a' && c <= 'z') {
      text[out++] = static_cast<std::uint8_t>(c - 'a' + 'A');
    } else {
      text[out++] = c;
    }
  }
  return text;
}

}  // namespace sonnik
