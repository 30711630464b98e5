// The demo game's world: an 8 × 8-screen world of meadows, woods and sea; the
// village on screen (0, 0) with its inn, shop and people, the field east of
// it with a wizard, the elder and a knight, and an island in the eastern sea.
#pragma once

#include <string>

namespace demo {

// Writes Map00.dat .. Map15.dat and Ivent00.dat .. Ivent15.dat.
void WriteDemoWorld(const std::string& folder);

}  // namespace demo
