#include "musiclib/device/sdldirectsound.h"

#include <cstdint>

namespace sonnik {

std::unique_ptr<SdlDirectSound> SdlDirectSound::Create() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  std::unique_ptr<SdlDirectSound> device(new SdlDirectSound());
  device->audio_ = true;
  return device;
}

SdlDirectSound::~SdlDirectSound() {
  CloseOutput();
  ReleaseAudio();
}

void SdlDirectSound::ReleaseAudio() {
  if (audio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  audio_ = false;
}

bool SdlDirectSound::OpenPrimary() { return output_ != 0 || OpenOutput(); }

bool SdlDirectSound::DeviceLost() {
  return output_ != 0 && SDL_GetAudioDeviceStatus(output_) == SDL_AUDIO_STOPPED;
}

bool SdlDirectSound::RestoreDevice() {
  CloseOutput();
  return OpenOutput();
}

bool SdlDirectSound::OpenOutput() {
  if (!audio_) audio_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (!audio_) return false;
  SDL_AudioSpec want{};
  want.freq = 22050;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 1024;
  want.callback = &SdlDirectSound::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // SDL converts when the hardware wants another format.
  output_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (output_ == 0) {
    // Without an output SDL's audio would only go on looking for devices
    // (a thread that wakes ten times a second) and hold its libraries.
    ReleaseAudio();
    return false;
  }
  SDL_PauseAudioDevice(output_, 0);
  return true;
}

void SdlDirectSound::CloseOutput() {
  if (output_ != 0) SDL_CloseAudioDevice(output_);
  output_ = 0;
}

void SDLCALL SdlDirectSound::Callback(void* self, Uint8* stream, int length) {
  auto* device = static_cast<SdlDirectSound*>(self);
  device->Mixer().Mix(reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(length) / 2);
}

}  // namespace sonnik
