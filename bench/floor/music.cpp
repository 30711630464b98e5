/*
 * Computes a tune once, then lets SDL's audio thread copy it out in an endless loop. The
 * constructor fills the tune before it opens the device, because the callback may run as soon as
 * the device is unpaused. From then on only the callback moves the play position.
 */
#include "bench/floor/music.h"

#include <algorithm>
#include <cstring>

namespace varnelfloor {

namespace {

constexpr int kRate = 22050;

// Four seconds of square-wave notes climbing a scale and starting again.
std::vector<std::int16_t> ComputeTune() {
  constexpr int kNotes = 16;
  constexpr int kNoteSamples = kRate / 4;
  std::vector<std::int16_t> tune(static_cast<std::size_t>(kNotes) * kNoteSamples);
  for (int n = 0; n < kNotes; ++n) {
    const int halfPeriod = kRate / (2 * (220 + 27 * (n % 8)));
    for (int i = 0; i < kNoteSamples; ++i) {
      tune[static_cast<std::size_t>(n * kNoteSamples + i)] = (i / halfPeriod) % 2 == 0 ? 3000 : -3000;
    }
  }
  return tune;
}

}  // namespace

Music::Music(int samples) : tune_(ComputeTune()) {
  started_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (!started_) return;
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = static_cast<Uint16>(samples);
  want.callback = &Music::Fill;
  want.userdata = this;
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ != 0) SDL_PauseAudioDevice(device_, 0);
}

Music::~Music() {
  // Closing the device first ends the callbacks, which read the tune through this object.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SDLCALL Music::Fill(void* self, Uint8* stream, int length) {
  auto* music = static_cast<Music*>(self);
  auto* out = reinterpret_cast<std::int16_t*>(stream);
  // The length is in bytes, two per sample. Near the tune's end the copy splits: at position 88000
  // of 88192, a request for 1024 samples takes 192, wraps to 0 and takes 832.
  std::size_t left = static_cast<std::size_t>(length) / 2;
  while (left > 0) {
    const std::size_t n = std::min(left, music->tune_.size() - music->position_);
    std::memcpy(out, music->tune_.data() + music->position_, n * 2);
    out += n;
    left -= n;
    music->position_ = (music->position_ + n) % music->tune_.size();
  }
}

}  // namespace varnelfloor
