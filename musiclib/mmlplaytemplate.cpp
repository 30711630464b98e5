/*
 * Starts, wakes and ends the streaming thread, with two flags guarded by one mutex.
 */
#include "musiclib/mmlplaytemplate.h"

namespace sonnik {

TMMLPlayTemplate::~TMMLPlayTemplate() { EndThread(); }

void TMMLPlayTemplate::Resume() {
  {
    std::lock_guard lock(mutex_);
    // Once ending has begun, no call can start another thread.
    if (terminated_) return;
    woken_ = true;
  }
  if (!thread_.joinable()) {
    thread_ = std::thread([this] { Execute(); });
  } else {
    wake_.notify_all();
  }
}

void TMMLPlayTemplate::EndThread() {
  {
    std::lock_guard lock(mutex_);
    terminated_ = true;
  }
  wake_.notify_all();
  acknowledged_.notify_all();
  if (thread_.joinable()) thread_.join();
}

bool TMMLPlayTemplate::Terminated() {
  std::lock_guard lock(mutex_);
  return terminated_;
}

void TMMLPlayTemplate::Sleep(std::chrono::milliseconds time) {
  std::unique_lock lock(mutex_);
  // A wake sent before the sleep begins is still seen through woken_, which is then used up.
  wake_.wait_for(lock, time, [&] { return terminated_ || woken_; });
  woken_ = false;
}

}  // namespace sonnik
