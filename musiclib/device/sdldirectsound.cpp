#include "musiclib/device/sdldirectsound.h"

#include <cstdint>

namespace sonnik {

std::unique_ptr<SdlDirectSound> SdlDirectSound::Create() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  return std::unique_ptr<SdlDirectSound>(new SdlDirectSound());
}

SdlDirectSound::~SdlDirectSound() {
  CloseOutput();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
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
  if (output_ == 0) return false;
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
