// Game texts are Shift-JIS (CP932) bytes. Fixed texts are written in the source
// as UTF-8 and converted here; texts shown by the desktop go back to UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace vn {

// UTF-8 → CP932. A character CP932 lacks becomes '?'.
std::string Sjis(std::string_view utf8);

// CP932 → UTF-8 for showing. Bytes that are no CP932 become U+FFFD; never fails.
std::string SjisToUtf8(std::string_view sjis);

// A path (bytes of unknown encoding) for showing: valid UTF-8 as it is, else
// read as CP932, tolerating invalid bytes.
std::string PathToUtf8(std::string_view path);

}  // namespace vn
