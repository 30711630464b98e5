// The sound device: it opens the output, creates looping rings on it and plays
// them through its RingMixer. When a buffer operation finds the device gone,
// every ring reports Lost until Restore has brought the device back and the
// owner (through OnBufferLost) has made new rings.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "musiclib/device/ringmixer.h"
#include "musiclib/device/soundbuffer.h"

namespace sonnik {

class TDirectSound2 {
 public:
  TDirectSound2() = default;
  virtual ~TDirectSound2() = default;
  TDirectSound2(const TDirectSound2&) = delete;
  TDirectSound2& operator=(const TDirectSound2&) = delete;

  // Starts the output that plays the rings; false when it cannot.
  virtual bool OpenPrimary() = 0;
  // A silent, stopped ring of `bytes` bytes; null when it cannot be made.
  std::unique_ptr<SoundBuffer> CreateBuffer(std::uint32_t bytes);
  // Brings a lost device back, then runs OnBufferLost; false while the device
  // cannot be opened again.
  bool Restore();
  // True once the output has gone away.
  virtual bool DeviceLost() = 0;

  std::function<void()> OnBufferLost;

 protected:
  virtual bool CanCreateBuffer() { return true; }
  virtual bool RestoreDevice() = 0;
  // Lets a test device refuse writes.
  virtual bool RefuseWrite() { return false; }
  RingMixer& Mixer() { return mixer_; }

 private:
  friend class MixerBuffer;
  RingMixer mixer_;
};

}  // namespace sonnik
