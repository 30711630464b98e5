// Game texts are Shift-JIS (code page 932); the writer's callers write UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace gamefolder {

// The Shift-JIS bytes of a UTF-8 text; throws std::runtime_error for a
// character code page 932 does not have.
std::string SjisText(std::string_view utf8);

}  // namespace gamefolder
