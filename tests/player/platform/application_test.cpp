// The message loop sleeps for the time its idle handler asks, events or not,
// and hands every event that came meanwhile to the listeners before the
// handler runs again.
#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "player/platform/application.h"

namespace vn {
namespace {

class ApplicationLoop : public testing::Test {
 protected:
  void SetUp() override {
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) GTEST_SKIP() << SDL_GetError();
    userEvent_ = SDL_RegisterEvents(1);
    ASSERT_NE(userEvent_, static_cast<Uint32>(-1));
  }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

  void Push() {
    SDL_Event event{};
    event.type = userEvent_;
    SDL_PushEvent(&event);
  }

  Uint32 userEvent_ = 0;
};

TEST_F(ApplicationLoop, EventsDoNotWakeTheHandlersSleepAndReachTheListenersBeforeItsNextCall) {
  Application app;
  std::atomic<int> pushed{0};
  int heard = 0;
  app.AddEventListener([&](const SDL_Event& event) {
    if (event.type == userEvent_) ++heard;
  });
  int calls = 0;
  bool heardAllPushedBeforeCall = true;
  constexpr std::uint32_t kSleepMs = 40;
  constexpr int kCalls = 6;
  app.SetIdleHandler([&] {
    // Everything pushed before the sleep ended has been handed out by now.
    if (calls > 0 && heard < pushed.load() - 1) heardAllPushedBeforeCall = false;
    if (++calls == kCalls) app.Terminate();
    return kSleepMs;
  });
  std::atomic<bool> done{false};
  std::thread pusher([&] {
    while (!done) {
      ++pushed;
      Push();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  });
  const Uint64 start = SDL_GetTicks64();
  app.Run();
  const Uint64 elapsed = SDL_GetTicks64() - start;
  done = true;
  pusher.join();
  // A loop woken by each event would make its six calls within about 12 ms.
  EXPECT_GE(elapsed, (kCalls - 1) * kSleepMs);
  EXPECT_TRUE(heardAllPushedBeforeCall);
  EXPECT_GT(heard, kCalls);
}

}  // namespace
}  // namespace vn
