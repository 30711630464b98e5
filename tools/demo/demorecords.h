// The demo game's items, magic, characters, start data and enemies.
#pragma once

#include <string>

namespace demo {

void WriteDemoRecords(const std::string& folder);

}  // namespace demo
