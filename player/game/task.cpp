#include "player/game/task.h"

#include <algorithm>

namespace vn {

TVnTask::TVnTask(TVnTaskStack& stack) : stack_(&stack) { stack.Append(this); }

TVnTask::~TVnTask() { stack_->Remove(this); }

TVnTaskStack::~TVnTaskStack() {
  Clear();
  for (RunWatch* w = watch_; w; w = w->outer) w->stackGone = true;
}

void TVnTaskStack::Remove(TVnTask* task) {
  const auto it = std::find(tasks_.begin(), tasks_.end(), task);
  if (it != tasks_.end()) tasks_.erase(it);
  for (RunWatch* w = watch_; w; w = w->outer) {
    if (w->task == task) w->taskGone = true;
  }
}

bool TVnTaskStack::RunTop(int& ticks, bool& yield) {
  TVnTask* task = tasks_.back();
  RunWatch watch{task, watch_};
  watch_ = &watch;
  bool goesOn = false;
  try {
    goesOn = task->Run(ticks, yield);
  } catch (...) {
    // The failure goes up to the frame; the stack forgets this run's watch.
    if (!watch.stackGone) watch_ = watch.outer;
    throw;
  }
  if (watch.stackGone) return false;
  watch_ = watch.outer;
  // The task itself even when it pushed others meanwhile: those stay.
  if (!goesOn && !watch.taskGone) delete task;
  return true;
}

void TVnTaskStack::Run(int ticks) {
  int shared = ticks;
  while (!tasks_.empty()) {
    bool yield = false;
    if (!RunTop(shared, yield)) return;
    if (yield || !timer_.HasTimeLeft()) return;
  }
}

void TVnTaskStack::Clear() {
  // Each pass deletes from the top down the tasks that were there when it
  // began; a deletion takes only that task out, so the lower indexes stay
  // valid, and tasks that destructors push land above them for the next pass.
  while (!tasks_.empty()) {
    for (std::size_t i = tasks_.size(); i-- > 0;) {
      if (i < tasks_.size()) delete tasks_[i];
    }
  }
}

void TVnEventTaskStack::Run(int ticks, bool& yield) {
  int shared = ticks;
  for (;;) {
    if (stopHeld_ && stopHeld_()) {
      Clear();
      Aborted = true;
      return;
    }
    if (Empty()) return;
    if (!RunTop(shared, yield)) return;
    if (yield || !Timer().HasTimeLeft()) return;
  }
}

void TVnBattleTaskStack::Run(int ticks, bool& yield) {
  int shared = ticks;
  while (!Empty()) {
    if (!RunTop(shared, yield)) return;
    if (yield || !Timer().HasTimeLeft()) return;
  }
}

}  // namespace vn
