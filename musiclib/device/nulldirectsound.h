// A sound device without output, for tests and offline rendering: the play
// cursors move only when Advance is called, and Advance returns what the
// device would have played. Failures can be injected.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "musiclib/device/directsound.h"

namespace sonnik {

class NullDirectSound final : public TDirectSound2 {
 public:
  // Plays `samples` samples of every playing ring and returns the mix.
  std::vector<std::int16_t> Advance(std::size_t samples);

  bool OpenPrimary() override { return !fail_primary; }
  bool DeviceLost() override { return lost_.load(); }

  // The device goes away: every ring reports Lost until Restore.
  void LoseDevice() {
    lost_ = true;
    Mixer().LoseAll();
  }
  // The next `count` writes fail.
  void FailWrites(int count) { failing_writes_ = count; }
  int Restores() const { return restores_.load(); }

  std::atomic<bool> fail_primary{false};
  std::atomic<bool> fail_buffers{false};

 protected:
  bool CanCreateBuffer() override { return !fail_buffers; }
  bool RestoreDevice() override;
  bool RefuseWrite() override;

 private:
  std::atomic<bool> lost_{false};
  std::atomic<int> failing_writes_{0};
  std::atomic<int> restores_{0};
};

}  // namespace sonnik
