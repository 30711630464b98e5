// The simple message box of the desktop; where none can be shown (no display),
// the text goes to standard error.
#pragma once

#include <string_view>

namespace vn {

// `text` is UTF-8. The title is the application title.
void ShowMessage(std::string_view text);

}  // namespace vn
