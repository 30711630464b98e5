// Lets the player thread run above its normal priority while a stream
// catches up. Where the system does not allow raising it, the thread simply
// stays at its normal priority.
#pragma once

namespace sonnik {

class ThreadPriority {
 public:
  // Takes the calling thread's current priority as its normal one.
  ThreadPriority();
  void Raise();
  void Lower();

 private:
  int tid_;
  int normal_;
  bool allowed_ = true;
  bool raised_ = false;
};

}  // namespace sonnik
