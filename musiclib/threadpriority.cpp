/*
 * Shifts one thread's nice value through its thread id, with raised_ turning repeated or unmatched
 * calls into no-ops.
 */
#include "musiclib/threadpriority.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>

namespace sonnik {

ThreadPriority::ThreadPriority() : tid_(static_cast<int>(gettid())) {
  // -1 is also a valid nice value, so only errno reveals a failure.
  errno = 0;
  normal_ = getpriority(PRIO_PROCESS, static_cast<id_t>(tid_));
  if (errno != 0) {
    normal_ = 0;
    allowed_ = false;
  }
}

void ThreadPriority::Raise() {
  if (!allowed_ || raised_) return;
  // A lower nice value means higher priority: 0 becomes -1.
  if (setpriority(PRIO_PROCESS, static_cast<id_t>(tid_), normal_ - 1) == 0) {
    raised_ = true;
  } else {
    allowed_ = false;  // an unprivileged process may not; no need to ask again
  }
}

void ThreadPriority::Lower() {
  if (!raised_) return;
  setpriority(PRIO_PROCESS, static_cast<id_t>(tid_), normal_);
  raised_ = false;
}

}  // namespace sonnik
