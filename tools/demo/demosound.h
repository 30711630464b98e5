// The demo game's sound: the sound definitions of the effects the game and
// its events play and of three drums, and a short tune for each place and
// scene.
#pragma once

#include <string>

namespace demo {

// Writes Sound.dat and the tunes BGM/BGM00.MML (title), 01 (field), 02
// (battle), 03 (village), 04 (ship), 05 (airship), 06 (ending), 07 (cave)
// and 36 (a night at the inn).
void WriteDemoSound(const std::string& folder);

}  // namespace demo
