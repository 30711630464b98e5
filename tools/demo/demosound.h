// The demo game's sound: the sound definitions of the effects the game plays
// and of three drums, and a few short tunes.
#pragma once

#include <string>

namespace demo {

// Writes Sound.dat and BGM/BGM00.MML (title), BGM01.MML (field) and
// BGM36.MML (a night at the inn).
void WriteDemoSound(const std::string& folder);

}  // namespace demo
