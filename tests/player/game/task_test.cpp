#include "player/game/task.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vn {
namespace {

using Log = std::vector<std::string>;

// A task whose step is given by the test; it logs every Run with the ticks it
// received and its deletion.
class ScriptTask : public TVnTask {
 public:
  using Step = std::function<bool(ScriptTask&, int& ticks, bool& yield)>;
  using Final = std::function<void(ScriptTask&)>;

  ScriptTask(TVnTaskStack& stack, std::string name, Log& log, Step step, Final final = {})
      : TVnTask(stack), name_(std::move(name)), log_(log), step_(std::move(step)), final_(std::move(final)) {}
  ~ScriptTask() override {
    log_.push_back(name_ + " deleted");
    if (final_) final_(*this);
  }

  bool Run(int& ticks, bool& yield) override {
    log_.push_back(name_ + " " + std::to_string(ticks));
    return step_(*this, ticks, yield);
  }

 private:
  std::string name_;
  Log& log_;
  Step step_;
  Final final_;
};

bool Yields(ScriptTask&, int&, bool& yield) {
  yield = true;
  return true;
}

bool Ends(ScriptTask&, int&, bool&) { return false; }

class TaskStackTest : public ::testing::Test {
 protected:
  TaskStackTest() {
    timer.Speed = 120;
    timer.RestartClock();
  }

  ScriptTask& Push(TVnTaskStack& on, std::string name, ScriptTask::Step step, ScriptTask::Final final = {}) {
    return on.Push<ScriptTask>(std::move(name), log, std::move(step), std::move(final));
  }

  Log log;  // outlives the stack, whose tasks log their deletion
  Application app;
  ManualClock clock{1000};
  TVnTimer timer{app, clock};
  TVnTaskStack stack{timer};
};

TEST_F(TaskStackTest, FinishedTaskIsDeletedAndWhatItPushedRunsInTheSameFrame) {
  stack.Run(4);  // an empty stack does nothing
  Push(stack, "below", Yields);
  Push(stack, "caller", [this](ScriptTask& self, int&, bool&) {
    Push(self.Stack(), "pushed", Yields);
    return false;
  });
  stack.Run(4);
  EXPECT_EQ(log, (Log{"caller 4", "caller deleted", "pushed 4"}));
  ASSERT_EQ(stack.Count(), 2u);
  log.clear();
  stack.Run(3);  // a yielding task runs once a frame
  EXPECT_EQ(log, Log{"pushed 3"});
}

TEST_F(TaskStackTest, TicksLeftOverGoToTheNextRunOfTheFrameOnly) {
  Push(stack, "next", Yields);
  Push(stack, "move", [](ScriptTask&, int& ticks, bool&) {
    ticks = 10;  // finished its step with 10 to spare
    return false;
  });
  stack.Run(32);
  stack.Run(32);
  EXPECT_EQ(log, (Log{"move 32", "move deleted", "next 10", "next 32"}));
}

TEST_F(TaskStackTest, TaskThatNeverYieldsRunsUntilNinetyPercentOfTheFrameHasPassed) {
  struct Case {
    int rate;
    int runs;  // each Run takes 1 ms
  };
  for (const Case c : {Case{0, 16}, Case{30, 31}}) {
    SCOPED_TRACE(c.rate);
    timer.SetFrameRate(c.rate);
    timer.RestartClock();
    int runs = 0;
    Push(stack, "busy", [&](ScriptTask&, int&, bool&) {
      ++runs;
      clock.Advance(1);
      return true;
    });
    stack.Run(4);
    EXPECT_EQ(runs, c.runs);
    stack.Clear();
  }
}

TEST_F(TaskStackTest, ClearDeletesFromTheTopDownAndAlsoWhatDestructorsPush) {
  Push(stack, "bottom", Yields);
  Push(stack, "branch", Yields, [this](ScriptTask& self) { Push(self.Stack(), "message", Yields); });
  Push(stack, "top", Yields);
  stack.Clear();
  EXPECT_EQ(log, (Log{"top deleted", "branch deleted", "bottom deleted", "message deleted"}));
  EXPECT_TRUE(stack.Empty());

  log.clear();
  {
    TVnTaskStack owned(timer);
    Push(owned, "a", Yields, [this](ScriptTask& self) { Push(self.Stack(), "b", Yields); });
  }
  EXPECT_EQ(log, (Log{"a deleted", "b deleted"}));
}

TEST_F(TaskStackTest, TaskThatClearsItsOwnStackIsDeletedOnce) {
  // A reset, a load or a warp empties the main stack from inside a running
  // task and starts afresh; the task may then report itself finished.
  for (const bool reportsFinished : {false, true}) {
    SCOPED_TRACE(reportsFinished);
    log.clear();
    Push(stack, "map", Yields);
    Push(stack, "reset", [this, reportsFinished](ScriptTask& self, int&, bool&) {
      // This closure goes with the task: keep what is needed after the clear.
      auto* fixture = this;
      const bool goesOn = !reportsFinished;
      TVnTaskStack& own = self.Stack();
      own.Clear();
      fixture->Push(own, "title", Yields);
      return goesOn;
    });
    stack.Run(4);
    EXPECT_EQ(log, (Log{"reset 4", "reset deleted", "map deleted", "title 4"}));
    ASSERT_EQ(stack.Count(), 1u);
    stack.Clear();
  }
}

// Runs an event or a battle stack as the task that owns it does.
void RunSubStack(TVnTaskStack& sub, int ticks, bool& yield) {
  if (auto* events = dynamic_cast<TVnEventTaskStack*>(&sub)) {
    events->Run(ticks, yield);
  } else {
    static_cast<TVnBattleTaskStack&>(sub).Run(ticks, yield);
  }
}

// A task that owns a sub-stack, as an event or a battle does.
class OwnerTask : public TVnTask {
 public:
  OwnerTask(TVnTaskStack& stack, std::unique_ptr<TVnTaskStack> sub) : TVnTask(stack), sub_(std::move(sub)) {}
  bool Run(int& ticks, bool& yield) override {
    RunSubStack(*sub_, ticks, yield);
    return true;  // touches nothing of its own after its sub-stack ran
  }
  TVnTaskStack& Sub() { return *sub_; }

 private:
  std::unique_ptr<TVnTaskStack> sub_;
};

TEST_F(TaskStackTest, SubStacksShareTicksAndTheCallersYield) {
  bool stop = false;
  std::unique_ptr<TVnTaskStack> subs[] = {
      std::make_unique<TVnEventTaskStack>(timer, [&] { return stop; }),
      std::make_unique<TVnBattleTaskStack>(timer),
  };
  for (auto& sub : subs) {
    log.clear();
    TVnTaskStack& s = *sub;
    Push(s, "wait", Yields);
    Push(s, "move", [](ScriptTask&, int& ticks, bool&) {
      ticks = 7;
      return false;
    });
    bool yield = false;
    RunSubStack(s, 20, yield);
    EXPECT_TRUE(yield);  // the caller sees the yield
    EXPECT_EQ(log, (Log{"move 20", "move deleted", "wait 7"}));
    // A yield already set by the caller is kept: only one step runs.
    Push(s, "first", Ends);
    yield = true;
    log.clear();
    RunSubStack(s, 20, yield);
    EXPECT_EQ(log, (Log{"first 20", "first deleted"}));
    s.Clear();
  }
}

TEST_F(TaskStackTest, StopButtonEndsEveryEventSubTaskAtOnce) {
  bool stop = false;
  TVnEventTaskStack events(timer, [&] { return stop; });
  Push(events, "shop", Yields);
  Push(events, "message", Yields);
  bool yield = false;
  events.Run(4, yield);
  EXPECT_FALSE(events.Aborted);

  stop = true;
  log.clear();
  yield = false;
  events.Run(4, yield);
  EXPECT_EQ(log, (Log{"message deleted", "shop deleted"}));
  EXPECT_TRUE(events.Empty());
  EXPECT_TRUE(events.Aborted);
  EXPECT_FALSE(yield);
}

TEST_F(TaskStackTest, SubTaskMayDeleteTheTaskThatOwnsItsStack) {
  for (const bool battle : {false, true}) {
    SCOPED_TRACE(battle);
    std::unique_ptr<TVnTaskStack> sub;
    if (battle) {
      sub = std::make_unique<TVnBattleTaskStack>(timer);
    } else {
      sub = std::make_unique<TVnEventTaskStack>(timer, [] { return false; });
    }
    auto& owner = stack.Push<OwnerTask>(std::move(sub));
    Push(owner.Sub(), "quick load", [this](ScriptTask&, int&, bool&) {
      auto* fixture = this;
      fixture->stack.Clear();  // deletes the owner and with it this task's stack
      fixture->Push(fixture->stack, "map", Yields);
      return false;
    });
    log.clear();
    stack.Run(4);
    EXPECT_EQ(log, (Log{"quick load 4", "quick load deleted", "map 4"}));
    stack.Clear();
  }
}

}  // namespace
}  // namespace vn
