/*
 * Converts a text with a single iconv call into a buffer sized beforehand, and turns a failure
 * into an exception.
 */
#include "tools/gamefolder/sjistext.h"

#include <iconv.h>

#include <memory>
#include <stdexcept>

namespace gamefolder {

std::string SjisText(std::string_view utf8) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no Shift-JIS converter");
  // Closes the converter on every way out, including the throw below.
  const std::unique_ptr<void, int (*)(iconv_t)> closer(cd, iconv_close);
  // Room enough for any text, as a code page 932 character takes at most two bytes.
  std::string out(utf8.size() * 2 + 4, '\0');
  char* src = const_cast<char*>(utf8.data());
  std::size_t srcLeft = utf8.size();
  char* dst = out.data();
  std::size_t dstLeft = out.size();
  if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1)) {
    throw std::runtime_error("text not in Shift-JIS: " + std::string(utf8));
  }
  // Cuts off the part of the buffer that iconv left unused.
  out.resize(out.size() - dstLeft);
  return out;
}

}  // namespace gamefolder
