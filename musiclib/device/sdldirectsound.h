// The sound device over SDL2's audio: one output stream of 22050 Hz signed
// 16-bit mono, whose callback mixes the rings.
#pragma once

#include <SDL2/SDL.h>

#include <memory>

#include "musiclib/device/directsound.h"

namespace sonnik {

class SdlDirectSound final : public TDirectSound2 {
 public:
  // Null when SDL has no audio driver to offer.
  static std::unique_ptr<SdlDirectSound> Create();
  ~SdlDirectSound() override;

  bool OpenPrimary() override;
  bool DeviceLost() override;

 protected:
  bool RestoreDevice() override;

 private:
  SdlDirectSound() = default;
  bool OpenOutput();
  void CloseOutput();
  // SDL's audio is held only while it can give an output.
  void ReleaseAudio();
  static void SDLCALL Callback(void* self, Uint8* stream, int length);

  SDL_AudioDeviceID output_ = 0;
  bool audio_ = false;
};

}  // namespace sonnik
