/*
 * Converts text between UTF-8 and CP932 through iconv. Both directions run the same loop and
 * differ only in the replacement text and in the function that measures a failed input character.
 * Paths go through the CP932 conversion only when their bytes lack the shape of UTF-8.
 */
#include "player/platform/sjis.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

namespace vn {

namespace {

class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts all of `in`; an input sequence that cannot be converted is passed
  // over (its length given by `skip`) and `replacement` written in its place.
  template <typename SkipFn>
  std::string Convert(std::string_view in, std::string_view replacement, SkipFn skip) {
    std::string out;
    // Without a converter the text comes back unconverted rather than empty.
    if (cd_ == reinterpret_cast<iconv_t>(-1)) return std::string(in);
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    char buffer[256];
    while (srcLeft > 0) {
      char* dst = buffer;
      std::size_t dstLeft = sizeof buffer;
      const std::size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
      out.append(buffer, static_cast<std::size_t>(dst - buffer));
      // E2BIG only means the buffer is full: what fitted is already in `out` and the next round
      // goes on from `src`. Other errors leave `src` at the offending sequence.
      if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
        const std::size_t n = std::min(srcLeft, skip(std::string_view(src, srcLeft)));
        src += n;
        srcLeft -= n;
        out += replacement;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
      }
    }
    return out;
  }

 private:
  iconv_t cd_;
};

// For F0 9F 98 80, an emoji CP932 lacks, this gives 4, so one '?' replaces the character, not one
// per byte. The result is at least 1, which keeps Convert's loop moving.
std::size_t Utf8SequenceLength(std::string_view s) {
  const auto b = static_cast<unsigned char>(s[0]);
  std::size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
  return std::max<std::size_t>(1, std::min(n, s.size()));
}

// Bytes A1 to DF are single-byte katakana, hence the gap between the lead ranges.
std::size_t SjisSequenceLength(std::string_view s) {
  const auto b = static_cast<unsigned char>(s[0]);
  const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
  return lead && s.size() >= 2 ? 2 : 1;
}

bool IsValidUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    // A length of 0 marks a byte that cannot start a character: the Shift-JIS pair 83 5C fails
    // here at 83.
    std::size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (std::size_t k = 1; k < n; ++k) {
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    }
    i += n;
  }
  return true;
}

}  // namespace

std::string Sjis(std::string_view utf8) {
  Converter c("CP932", "UTF-8");
  return c.Convert(utf8, "?", Utf8SequenceLength);
}

std::string SjisToUtf8(std::string_view sjis) {
  Converter c("UTF-8", "CP932");
  return c.Convert(sjis, "\xEF\xBF\xBD", SjisSequenceLength);
}

std::string PathToUtf8(std::string_view path) {
  return IsValidUtf8(path) ? std::string(path) : SjisToUtf8(path);
}

}  // namespace vn
