/*
 * Decodes one CP932 character with an iconv descriptor that stays open for the object's life and
 * is reset after every conversion.
 */
#include "player/platform/sjischar.h"

namespace vn {

namespace {
const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);
}

SjisCharDecoder::SjisCharDecoder() : cd_(iconv_open("UTF-32BE", "CP932")) {}

SjisCharDecoder::~SjisCharDecoder() {
  if (cd_ != kNoConverter) iconv_close(cd_);
}

char32_t SjisCharDecoder::Decode(std::string_view character) {
  if (cd_ == kNoConverter || character.empty() || character.size() > 2) return 0;
  char in[2];
  character.copy(in, character.size());
  char* src = in;
  std::size_t srcLeft = character.size();
  // Room for two code points, so that two single-byte characters such as "ab" convert to 8 bytes
  // and are refused by the length test below; "A" gives 00 00 00 41 and passes.
  unsigned char out[8];
  char* dst = reinterpret_cast<char*>(out);
  std::size_t dstLeft = sizeof out;
  const std::size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
  iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // drop any half-read state
  if (r == static_cast<std::size_t>(-1) || srcLeft != 0 || sizeof out - dstLeft != 4) return 0;
  return static_cast<char32_t>(out[0]) << 24 | static_cast<char32_t>(out[1]) << 16 |
         static_cast<char32_t>(out[2]) << 8 | out[3];
}

}  // namespace vn
