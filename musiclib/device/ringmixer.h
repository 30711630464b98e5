// The rings of one sound device and the mixer that plays them: each call of
// Mix takes the next samples of every playing ring at its play cursor, scales
// them by the ring's volume, adds them with saturation and moves the cursors
// on. The audio callback of a real device and the manual clock of the null
// device both drive it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace sonnik {

struct Ring {
  std::vector<std::uint8_t> bytes;
  std::uint32_t cursor = 0;
  bool playing = false;
  bool lost = false;
  std::int32_t volume = 0;  // hundredths of a decibel
  std::int32_t gain = 65536;  // the volume as a 16.16 factor
};

// 16.16 amplitude factor of an attenuation in hundredths of a decibel;
// -10000 and below are silence.
std::int32_t GainOfVolume(std::int32_t volume);

class RingMixer {
 public:
  // Every Ring field is guarded by this mutex.
  std::mutex& Mutex() { return mutex_; }

  std::shared_ptr<Ring> Add(std::uint32_t size);
  void Remove(const std::shared_ptr<Ring>& ring);
  // Marks every ring lost (the device went away).
  void LoseAll();
  // Writes the next `samples` samples of the mix to `out`.
  void Mix(std::int16_t* out, std::size_t samples);

 private:
  std::mutex mutex_;
  std::vector<std::shared_ptr<Ring>> rings_;
};

}  // namespace sonnik
