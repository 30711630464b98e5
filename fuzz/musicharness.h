// The music library on a silent device in the mode where the host drives the
// streaming: each input is loaded through the exports and played for a while.
#pragma once

#include <cstdint>
#include <memory>

#include "musiclib/device/nulldirectsound.h"
#include "musiclib/library.h"
#include "musiclib/sonnik.h"

namespace fuzzing {

inline sonnik::NullDirectSound*& MusicDevice() {
  static sonnik::NullDirectSound* device = nullptr;
  return device;
}

// Starts the library once for the whole fuzzing run.
inline void StartMusicLibrary() {
  static const bool started = [] {
    sonnik::SetDirectSoundFactory([] {
      auto made = std::make_unique<sonnik::NullDirectSound>();
      MusicDevice() = made.get();
      return made;
    });
    return Initialize(nullptr, 0) == -1;
  }();
  if (!started) std::abort();
}

// Plays `chunks` chunks of whatever streams are playing.
inline void PlayFor(int chunks) {
  for (int i = 0; i < chunks; ++i) {
    MusicDevice()->Advance(2756);
    Store(1);
  }
}

}  // namespace fuzzing
