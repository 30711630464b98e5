// One Shift-JIS character (one or two bytes of CP932) to its Unicode code
// point, for drawing it with a font.
#pragma once

#include <iconv.h>

#include <string_view>

namespace vn {

class SjisCharDecoder {
 public:
  SjisCharDecoder();
  ~SjisCharDecoder();
  SjisCharDecoder(const SjisCharDecoder&) = delete;
  SjisCharDecoder& operator=(const SjisCharDecoder&) = delete;

  // The code point of `character`, or 0 when it is no whole CP932 character
  // (a lone lead byte, an unmapped code, more than one character).
  char32_t Decode(std::string_view character);

 private:
  iconv_t cd_;
};

}  // namespace vn
