// A looping ring of 16-bit mono samples at 22050 Hz, addressed in bytes, with
// a play cursor: the stand-in for a secondary sound buffer. Every operation
// reports its result and throws nothing; Lost means the device went away and
// the buffer must be created anew.
#pragma once

#include <cstdint>

namespace sonnik {

enum class BufferResult { Ok, Failed, Lost };

class SoundBuffer {
 public:
  virtual ~SoundBuffer() = default;

  virtual std::uint32_t Size() const = 0;
  // Byte offset of the next sample to be played.
  virtual BufferResult GetPlayCursor(std::uint32_t& cursor) = 0;
  virtual BufferResult IsPlaying(bool& playing) = 0;
  // Starts looping play from the play cursor.
  virtual BufferResult Play() = 0;
  virtual BufferResult Stop() = 0;
  virtual BufferResult SetPlayCursor(std::uint32_t cursor) = 0;
  // Copies `length` bytes to `offset`, wrapping past the end of the ring.
  virtual BufferResult Write(std::uint32_t offset, const void* data, std::uint32_t length) = 0;
  // Attenuation in hundredths of a decibel, 0 (full level) to -10000 (silence).
  virtual BufferResult SetVolume(std::int32_t volume) = 0;
  virtual BufferResult GetVolume(std::int32_t& volume) = 0;
};

}  // namespace sonnik
