// The library's global state behind the exports: the sound device and the
// player. Tests and tools reach it here; they choose the device before
// Initialize.
#pragma once

#include <functional>
#include <memory>

#include "musiclib/device/directsound.h"
#include "musiclib/mmlplay2.h"

namespace sonnik {

using DirectSoundFactory = std::function<std::unique_ptr<TDirectSound2>()>;

// The device Initialize opens from now on; an empty factory restores the
// default (SDL's audio).
void SetDirectSoundFactory(DirectSoundFactory factory);

// The player while the library is initialised, else null.
TMMLPlay2* CurrentPlayer();
TDirectSound2* CurrentDirectSound();

}  // namespace sonnik
