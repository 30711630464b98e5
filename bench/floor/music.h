// The least a music path can cost: SDL's audio device opened in the player's
// format (22050 Hz, signed 16-bit, mono) and fed from a tune computed once,
// so that only the device's own wake-ups and copies remain.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace varnelfloor {

class Music {
 public:
  // `samples`: SDL's buffer, in samples (the player asks for 1024).
  explicit Music(int samples);
  ~Music();
  Music(const Music&) = delete;
  Music& operator=(const Music&) = delete;

  bool Ok() const { return device_ != 0; }

 private:
  static void SDLCALL Fill(void* self, Uint8* stream, int length);

  std::vector<std::int16_t> tune_;
  std::size_t position_ = 0;
  bool started_ = false;
  SDL_AudioDeviceID device_ = 0;
};

}  // namespace varnelfloor
