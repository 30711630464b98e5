// Replacing a user's file (saves, settings, the rewritten sound file): the new
// contents go to a temporary file in the same folder, which is then renamed
// over the old one, so a failed write loses nothing.
#pragma once

#include <string>
#include <string_view>

namespace vn {

// True when the whole file was written and put in place.
bool WriteFileReplacing(const std::string& path, std::string_view bytes);

}  // namespace vn
