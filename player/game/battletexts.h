// The two result lines that several battle actions share.
#pragma once

#include <string>

namespace vn {

// "しかし、失敗してしまった！" (Shift-JIS).
const std::string& FailText();
// "しかし、何も起きなかった！" (Shift-JIS).
const std::string& NothingText();

}  // namespace vn
