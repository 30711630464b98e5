#include "player/platform/timer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace vn {
namespace {

class TimerTest : public ::testing::Test {
 protected:
  TimerTest() {
    timer.OnTimer = [this](int ticks) { fired.push_back(ticks); };
  }

  // One call of the idle handler `ms` after the current time.
  void CallAfter(std::uint32_t ms) {
    clock.Advance(ms);
    timer.Idle();
  }

  Application app;
  ManualClock clock{5000};
  TVnTimer timer{app, clock};
  std::vector<int> fired;
};

TEST_F(TimerTest, AutomaticRateCarriesTheMillisecondsNotTurnedIntoTicks) {
  timer.Speed = 120;
  timer.SetEnabled(true);
  CallAfter(16);  // 1.92 ticks
  EXPECT_EQ(fired, std::vector<int>{1});
  EXPECT_NEAR(timer.Carry(), 16 - 1 / 0.12, 1e-9);
  EXPECT_EQ(timer.LastTime(), 5016u);
  CallAfter(17);  // 24.67 ms: 2.96 ticks
  EXPECT_EQ(fired, (std::vector<int>{1, 2}));
  EXPECT_NEAR(timer.Carry(), 8.0, 1e-9);
}

TEST_F(TimerTest, AutomaticRateFiresOnlyOnceAWholeTickHasBuiltUp) {
  timer.Speed = 120;
  timer.SetEnabled(true);
  CallAfter(0);  // the start's own millisecond
  CallAfter(5);  // 0.6 ticks: nothing changes
  EXPECT_TRUE(fired.empty());
  EXPECT_EQ(timer.LastTime(), 5000u);
  EXPECT_EQ(timer.Carry(), 0.0);
  CallAfter(4);  // 9 ms: 1.08 ticks
  EXPECT_EQ(fired, std::vector<int>{1});
  CallAfter(0);  // a second call in the firing's millisecond
  EXPECT_EQ(fired.size(), 1u);
}

TEST_F(TimerTest, SpeedZeroNeverFiresWhenAutomaticAndGivesEmptyFramesAtAFixedRate) {
  timer.Speed = 0;
  timer.SetEnabled(true);
  for (int ms = 0; ms < 3000; ++ms) CallAfter(1);
  EXPECT_TRUE(fired.empty());
  timer.SetFrameRate(30);
  for (int ms = 0; ms < 100; ++ms) CallAfter(1);
  EXPECT_EQ(fired, (std::vector<int>{0, 0, 0}));
}

TEST_F(TimerTest, FrameRateSetsPeriodAndTicksPerFrame) {
  struct Case {
    int rate, speed;
    int frameRate;
    double period;
    int ticks;  // per frame at a fixed rate
  };
  const Case cases[] = {
      {30, 120, 30, 1000.0 / 30, 4},
      {30, 100, 30, 1000.0 / 30, 3},  // 90 units per second
      {60, 240, 60, 1000.0 / 60, 4},
      {75, 120, 60, 1000.0 / 60, 2},  // above 60 counts as 60
      {45, 200, 45, 1000.0 / 45, 4},
      {0, 120, 0, 1000.0 / 60, 0},
      {-5, 120, 0, 1000.0 / 60, 0},  // below 0 counts as automatic
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    timer.SetFrameRate(c.rate);
    EXPECT_EQ(timer.FrameRate(), c.frameRate);
    EXPECT_EQ(timer.Period(), c.period);
    if (c.frameRate == 0) continue;
    timer.Speed = c.speed;
    timer.SetEnabled(true);
    fired.clear();
    CallAfter(200);
    CallAfter(1000);  // however long a frame took, its ticks stay the same
    EXPECT_EQ(fired, (std::vector<int>{c.ticks, c.ticks}));
    timer.SetEnabled(false);
  }
}

TEST_F(TimerTest, FixedRateDropsWholePeriodsInsteadOfCatchingUp) {
  timer.Speed = 120;
  timer.SetFrameRate(30);
  timer.SetEnabled(true);
  CallAfter(33);  // below 33.33 ms
  EXPECT_TRUE(fired.empty());
  CallAfter(47);  // 80 ms: 46.67 left over, minus one more period
  EXPECT_EQ(fired, std::vector<int>{4});
  EXPECT_NEAR(timer.Carry(), 80 - 2000.0 / 30, 1e-9);
  CallAfter(19);  // 32.33 ms with the carry
  EXPECT_EQ(fired.size(), 1u);
  CallAfter(2);
  EXPECT_EQ(fired.size(), 2u);
}

TEST_F(TimerTest, TimeLeftUpToNinetyPercentOfThePeriod) {
  struct Case {
    int rate;
    std::uint32_t elapsed;
    bool left;
  };
  const Case cases[] = {
      {0, 0, true},   {0, 15, true},  {0, 16, false},  {60, 15, true},
      {60, 16, false}, {30, 30, true}, {30, 31, false}, {30, 5000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rate << " " << c.elapsed);
    timer.SetFrameRate(c.rate);
    timer.RestartClock();
    clock.Advance(c.elapsed);
    EXPECT_EQ(timer.HasTimeLeft(), c.left);
  }
}

TEST_F(TimerTest, RestartForgetsTheCarryAndTheTimeSoFar) {
  timer.Speed = 120;
  timer.SetEnabled(true);
  CallAfter(16);
  ASSERT_GT(timer.Carry(), 7.0);
  clock.Advance(500);  // a blocking effect
  timer.RestartClock();
  EXPECT_EQ(timer.Carry(), 0.0);
  EXPECT_EQ(timer.LastTime(), clock.Now());
  CallAfter(8);  // 0.96 ticks: no burst of movement
  EXPECT_EQ(fired.size(), 1u);
}

TEST_F(TimerTest, RunsOnlyWhileSwitchedOnAndActive) {
  int activations = 0, deactivations = 0;
  timer.OnActivate = [&] { ++activations; };
  timer.OnDeactivate = [&] { ++deactivations; };
  timer.Speed = 120;

  // Activation events arrive whether the clock is on or not.
  app.SetActive(false);
  app.SetActive(true);
  EXPECT_EQ(activations, 1);
  EXPECT_EQ(deactivations, 1);
  EXPECT_FALSE(app.HasIdleHandler());

  // Switched on while inactive: nothing installed until activation.
  app.SetActive(false);
  timer.SetEnabled(true);
  EXPECT_TRUE(timer.Started());
  EXPECT_FALSE(app.HasIdleHandler());
  clock.Advance(5000);
  app.SetActive(true);
  EXPECT_TRUE(app.HasIdleHandler());
  // Timing restarts from the activation: the inactive time is not caught up.
  EXPECT_EQ(timer.LastTime(), clock.Now());
  CallAfter(9);
  EXPECT_EQ(fired, std::vector<int>{1});

  app.SetActive(false);
  EXPECT_FALSE(app.HasIdleHandler());
  EXPECT_TRUE(timer.Started());

  app.SetActive(true);
  timer.SetEnabled(false);
  EXPECT_FALSE(app.HasIdleHandler());
  EXPECT_FALSE(timer.Started());
  EXPECT_EQ(activations, 3);
  EXPECT_EQ(deactivations, 3);
}

TEST(TimerLifetime, DestructionUninstallsTheHandlerAndTheHook) {
  Application app;
  ManualClock clock;
  int activations = 0;
  {
    TVnTimer timer(app, clock);
    timer.OnActivate = [&] { ++activations; };
    timer.SetEnabled(true);
    ASSERT_TRUE(app.HasIdleHandler());
  }
  EXPECT_FALSE(app.HasIdleHandler());
  app.SetActive(false);
  app.SetActive(true);
  EXPECT_EQ(activations, 0);
}

TEST(TimerScreenSaver, HeldOffOnlyWhileFramesRun) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
  {
    Application app;
    ManualClock clock;
    TVnTimer timer(app, clock);
    SDL_EnableScreenSaver();
    timer.SetEnabled(true);
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    app.SetActive(false);
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
    app.SetActive(true);
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    timer.SetEnabled(false);
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The loop sleeps for the wait the handler returns. It must fire every frame
// in the same millisecond and with the same ticks as a loop that calls the
// handler without pause, and never poll while no frame is due.
struct LoopCase {
  int rate, speed;
  std::uint32_t frameWork;  // ms each frame takes
};

struct Firing {
  std::uint32_t time;
  int ticks;
  bool operator==(const Firing&) const = default;
};

struct LoopRun {
  std::vector<Firing> firings;
  int calls = 0;
  int emptyPolls = 0;  // calls that returned no wait and had fired nothing
};

LoopRun RunLoop(const LoopCase& c, bool sleeping) {
  Application app;
  ManualClock clock(1000);
  TVnTimer timer(app, clock);
  timer.SetFrameRate(c.rate);
  timer.Speed = c.speed;
  LoopRun run;
  timer.OnTimer = [&](int ticks) {
    run.firings.push_back({clock.Now(), ticks});
    clock.Advance(c.frameWork);
  };
  timer.SetEnabled(true);
  while (clock.Now() < 3000) {
    const std::size_t before = run.firings.size();
    const std::uint32_t wait = timer.Idle();
    ++run.calls;
    const bool firedNow = run.firings.size() != before;
    if (sleeping) {
      if (wait == 0 && !firedNow) ++run.emptyPolls;
      clock.Advance(wait);
    } else if (!firedNow) {
      // Calls within one millisecond after one that fired nothing decide the
      // same: one call per millisecond stands for a busy loop.
      clock.Advance(1);
    }
    if (run.calls > 100000) break;
  }
  return run;
}

TEST(TimerLoop, SleepingBetweenFramesKeepsEveryFiring) {
  const LoopCase cases[] = {
      {0, 120, 0}, {0, 240, 0}, {0, 60, 0},  {0, 100, 3},  {30, 120, 0},
      {60, 120, 0}, {60, 180, 5}, {60, 120, 20}, {0, 120, 25}, {0, 0, 0},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rate << " " << c.speed << " " << c.frameWork);
    const LoopRun busy = RunLoop(c, false);
    const LoopRun sleeping = RunLoop(c, true);
    EXPECT_EQ(sleeping.firings, busy.firings);
    EXPECT_EQ(sleeping.emptyPolls, 0);
    EXPECT_LE(sleeping.calls, 3 * static_cast<int>(sleeping.firings.size()) + 25);
  }
}

}  // namespace
}  // namespace vn
