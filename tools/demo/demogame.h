// The bundled demo game: a small game folder that shows what the player does.
#pragma once

#include <string>

namespace demo {

void WriteDemoGame(const std::string& folder);

}  // namespace demo
