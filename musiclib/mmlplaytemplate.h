// The player behind the exports: its operations, and the thread that streams
// in threaded mode. The thread is started by the first Resume, suspends itself
// while there is nothing to play, and ends with the player.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "musiclib/device/directsound.h"

namespace sonnik {

class TMMLPlayTemplate {
 public:
  TMMLPlayTemplate() = default;
  virtual ~TMMLPlayTemplate();
  TMMLPlayTemplate(const TMMLPlayTemplate&) = delete;
  TMMLPlayTemplate& operator=(const TMMLPlayTemplate&) = delete;

  // Creates the two stream buffers on `device`; false when they cannot be made.
  virtual bool SetDirectSound(TDirectSound2* device) {
    DirectSound = device;
    return true;
  }
  virtual bool SetBGMVolume(std::int32_t volume) = 0;
  virtual bool SetSoundVolume(std::int32_t volume) = 0;
  virtual std::int32_t GetBGMVolume() = 0;
  virtual std::int32_t GetSoundVolume() = 0;
  virtual bool Load(const char* name) = 0;
  virtual bool LoadBGM(const char* name) = 0;
  virtual bool LoadSound(const char* name) = 0;
  virtual bool LoadBGMFromMem(const void* data, std::int32_t size) = 0;
  virtual bool LoadSoundFromMem(const void* data, std::int32_t size) = 0;
  virtual bool PlayBGM() = 0;
  virtual bool StopBGM() = 0;
  virtual bool ResumeBGM() = 0;
  virtual bool PlaySound(std::int32_t slot) = 0;
  virtual bool StopSound() = 0;
  virtual std::int32_t Store(std::int32_t chunks) = 0;

  // Set once before anything plays: the thread streams by itself; when clear
  // the host calls Store.
  bool Threaded = false;

 protected:
  // The thread's body; returns once Terminated().
  virtual void Execute() = 0;

  // Starts the thread the first time, later wakes it.
  void Resume();
  // Tells the thread to end and waits for it. A derived player calls this
  // before its own members go.
  void EndThread();
  bool Terminated();

  // On the thread: waits until `ready()` holds or the thread is told to end.
  template <typename Ready>
  void Suspend(Ready ready) {
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [&] { return terminated_ || ready(); });
  }
  // On the thread: sleeps for `time`, or less when woken.
  void Sleep(std::chrono::milliseconds time);
  // On the thread: runs `acknowledge` under the wake lock and tells waiting
  // stop calls.
  template <typename Action>
  void Acknowledge(Action acknowledge) {
    {
      std::lock_guard lock(mutex_);
      acknowledge();
    }
    acknowledged_.notify_all();
  }
  // On the host: wakes the thread and waits until `done()` holds, at most
  // `limit`; false when the time ran out.
  template <typename Done>
  bool WaitForThread(Done done, std::chrono::milliseconds limit) {
    Resume();
    std::unique_lock lock(mutex_);
    return acknowledged_.wait_for(lock, limit, [&] { return terminated_ || done(); });
  }

  TDirectSound2* DirectSound = nullptr;
  bool BgmRunning = false;
  // Set whenever a score is compiled while the music is stopped: ResumeBGM
  // then starts the new score from its beginning.
  bool BgmRestartPending = true;

 private:
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable acknowledged_;
  bool terminated_ = false;
  bool woken_ = false;
};

}  // namespace sonnik
