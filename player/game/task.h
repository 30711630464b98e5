// Tasks and task stacks: every piece of game flow that lasts over several
// frames is a task whose Run does one step. Tasks live on last-in-first-out
// stacks that own them; constructing a task pushes it, deleting it pops it.
#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "player/platform/timer.h"

namespace vn {

class TVnTaskStack;

class TVnTask {
 public:
  // Pushes the task: it becomes the top of `stack`, which owns it from now on.
  explicit TVnTask(TVnTaskStack& stack);
  // Takes the task off its stack. Derived destructors run first, so a task's
  // final work done there happens while it is still on the stack.
  virtual ~TVnTask();
  TVnTask(const TVnTask&) = delete;
  TVnTask& operator=(const TVnTask&) = delete;

  // One step. `ticks` is the run loop's tick count for this frame: a task that
  // needs fewer may write back what is left for the next Run of the same loop.
  // Setting `yield` ends the loop for this frame. Returns false when the task
  // is finished; the stack then deletes it.
  virtual bool Run(int& ticks, bool& yield) = 0;

  TVnTaskStack& Stack() const { return *stack_; }

 private:
  TVnTaskStack* stack_;
};

class TVnTaskStack {
 public:
  // The run loops stop once the clock says the frame's time is used up.
  explicit TVnTaskStack(TVnTimer& timer) : timer_(timer) {}
  // Deletes every task still on the stack.
  virtual ~TVnTaskStack();
  TVnTaskStack(const TVnTaskStack&) = delete;
  TVnTaskStack& operator=(const TVnTaskStack&) = delete;

  // The main run loop: runs whatever task is on top, again and again, until a
  // Run yields, the stack is empty or the frame's time is used up. Every Run
  // shares one copy of `ticks`.
  void Run(int ticks);

  // Deletes every task, from the top down. Tasks that destructors push
  // meanwhile are deleted too: the stack is empty afterwards.
  void Clear();

  // Constructs a task of type T on this stack (its constructor takes the
  // stack first) and returns it; the stack owns it.
  template <typename T, typename... Args>
  T& Push(Args&&... args) {
    return *new T(*this, std::forward<Args>(args)...);
  }

  // Bottom first, top last.
  const std::vector<TVnTask*>& Tasks() const { return tasks_; }
  bool Empty() const { return tasks_.empty(); }
  std::size_t Count() const { return tasks_.size(); }
  TVnTask* Top() const { return tasks_.empty() ? nullptr : tasks_.back(); }

  TVnTimer& Timer() const { return timer_; }

 protected:
  // Runs the top task once and deletes it when it has finished, unless its
  // Run deleted it already (a reset clears the stack from inside a task).
  // Returns false when the Run destroyed this stack itself: the caller must
  // then return without touching it.
  bool RunTop(int& ticks, bool& yield);

 private:
  friend class TVnTask;

  // What happened during one RunTop; the innermost is first, `outer` links to
  // any RunTop of this stack further out.
  struct RunWatch {
    TVnTask* task;
    RunWatch* outer;
    bool taskGone = false;
    bool stackGone = false;
  };

  void Append(TVnTask* task) { tasks_.push_back(task); }
  void Remove(TVnTask* task);

  TVnTimer& timer_;
  std::vector<TVnTask*> tasks_;
  RunWatch* watch_ = nullptr;
};

// The stack of an event's own sub-tasks: messages, waits, choices, moves,
// shops and inns.
class TVnEventTaskStack : public TVnTaskStack {
 public:
  // Whether the ストップ button is held now.
  using StopButton = std::function<bool()>;

  TVnEventTaskStack(TVnTimer& timer, StopButton stopHeld)
      : TVnTaskStack(timer), stopHeld_(std::move(stopHeld)) {}

  // Runs the sub-tasks within the event's step: like the main loop, but
  // `yield` is the event's own and is never reset here, and holding ストップ
  // clears the stack and sets Aborted.
  void Run(int ticks, bool& yield);

  // The ストップ button ended the sub-tasks; the event ends when it sees this.
  bool Aborted = false;

 private:
  StopButton stopHeld_;
};

// The stack of a battle's own steps.
class TVnBattleTaskStack : public TVnTaskStack {
 public:
  explicit TVnBattleTaskStack(TVnTimer& timer) : TVnTaskStack(timer) {}

  // Runs the battle's steps within the battle task's step; `yield` is the
  // battle task's own and is never reset here.
  void Run(int ticks, bool& yield);
};

}  // namespace vn
