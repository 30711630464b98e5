/*
 * Puts the sound buffer interface on top of the mixer's rings. Each MixerBuffer shares ownership
 * of one ring with the mixer, and its operations check their arguments first, then reach the ring
 * through Locked, which turns a lost device into Lost. A ring once lost is not revived: Restore
 * reopens the device and leaves making new buffers to OnBufferLost.
 */
#include "musiclib/device/directsound.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace sonnik {

// A ring of the device's mixer seen as a sound buffer.
class MixerBuffer final : public SoundBuffer {
 public:
  MixerBuffer(TDirectSound2& device, std::uint32_t bytes)
      : device_(device), ring_(device.mixer_.Add(bytes)), size_(bytes) {}
  ~MixerBuffer() override { device_.mixer_.Remove(ring_); }

  std::uint32_t Size() const override { return size_; }

  BufferResult GetPlayCursor(std::uint32_t& cursor) override {
    return Locked([&](Ring& r) { cursor = r.cursor; });
  }
  BufferResult IsPlaying(bool& playing) override {
    return Locked([&](Ring& r) { playing = r.playing; });
  }
  BufferResult Play() override {
    return Locked([](Ring& r) { r.playing = true; });
  }
  BufferResult Stop() override {
    return Locked([](Ring& r) { r.playing = false; });
  }
  BufferResult SetPlayCursor(std::uint32_t cursor) override {
    if (cursor >= size_) return BufferResult::Failed;
    // Clearing the lowest bit keeps the cursor on a whole 16-bit sample: 101 becomes 100.
    return Locked([&](Ring& r) { r.cursor = cursor & ~1u; });
  }
  BufferResult Write(std::uint32_t offset, const void* data, std::uint32_t length) override {
    if (offset >= size_ || length > size_) return BufferResult::Failed;
    if (device_.RefuseWrite()) return BufferResult::Failed;
    return Locked([&](Ring& r) {
      const auto* src = static_cast<const std::uint8_t*>(data);
      // With a ring of 1000 bytes, offset 900 and length 300, 100 bytes go to 900 and the other
      // 200 to 0.
      const std::uint32_t first = std::min(length, size_ - offset);
      std::memcpy(&r.bytes[offset], src, first);
      std::memcpy(&r.bytes[0], src + first, length - first);
    });
  }
  BufferResult SetVolume(std::int32_t volume) override {
    if (volume > 0 || volume < -10000) return BufferResult::Failed;
    return Locked([&](Ring& r) {
      r.volume = volume;
      r.gain = GainOfVolume(volume);
    });
  }
  BufferResult GetVolume(std::int32_t& volume) override {
    return Locked([&](Ring& r) { volume = r.volume; });
  }

 private:
  template <typename F>
  BufferResult Locked(F&& action) {
    // Asked before taking the mixer's lock: the audio callback holds the
    // device's own lock while it waits for the mixer's.
    if (device_.DeviceLost()) device_.mixer_.LoseAll();
    // The lost flag is read under the same lock as the action, so LoseAll cannot come between
    // them.
    std::lock_guard lock(device_.mixer_.Mutex());
    if (ring_->lost) return BufferResult::Lost;
    action(*ring_);
    return BufferResult::Ok;
  }

  TDirectSound2& device_;
  std::shared_ptr<Ring> ring_;
  std::uint32_t size_;
};

std::unique_ptr<SoundBuffer> TDirectSound2::CreateBuffer(std::uint32_t bytes) {
  if (bytes < 2 || !CanCreateBuffer() || DeviceLost()) return nullptr;
  return std::make_unique<MixerBuffer>(*this, bytes);
}

bool TDirectSound2::Restore() {
  if (!RestoreDevice()) return false;
  // Runs only after the device is back, as CreateBuffer returns null while it is lost.
  if (OnBufferLost) OnBufferLost();
  return true;
}

}  // namespace sonnik
