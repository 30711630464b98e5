#include "player/platform/timer.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "player/common/helpers.h"

namespace vn {

namespace {

constexpr double kMaxFramePeriod = 1000.0 / 60;

// A fixed period lasts at most 1000 ms and at a Speed other than 0 a whole
// tick builds up within 1000 ms, so a frame that is not due after this long
// never will be until something changes.
constexpr std::uint32_t kLongestWaitForFrame = 1001;

// The longest the loop sleeps at a time, even when no frame can come.
constexpr std::int32_t kMaxWaitMs = 100;

}  // namespace

TVnTimer::TVnTimer(Application& app, Clock& clock) : app_(app), clock_(clock) {
  hook_ = app_.AddActivationHook([this](bool active) { ApplicationActivated(active); });
  SetFrameRate(0);
}

TVnTimer::~TVnTimer() {
  Stop();
  app_.RemoveActivationHook(hook_);
}

void TVnTimer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (enabled) {
    Start();
  } else {
    Stop();
  }
}

void TVnTimer::SetFrameRate(int rate) {
  if (rate >= 60 || rate <= 0) {
    // A negative rate (only from an edited settings file) would give a
    // negative period that the carry could never be reduced below.
    frameRate_ = rate >= 60 ? 60 : 0;
    period_ = kMaxFramePeriod;
  } else {
    frameRate_ = rate;
    period_ = 1000.0 / rate;
  }
}

void TVnTimer::RestartClock() {
  carry_ = 0;
  lastTime_ = clock_.Now();
}

bool TVnTimer::HasTimeLeft() {
  const std::uint32_t elapsed = TimeDiff(clock_.Now(), lastTime_);
  return 0.9 * period_ - static_cast<double>(elapsed) > 0;
}

void TVnTimer::Start() {
  Stop();
  if (app_.Active()) Install();
  started_ = true;
}

void TVnTimer::Stop() {
  if (!started_) return;
  Remove();
  started_ = false;
}

void TVnTimer::Install() {
  lastTime_ = clock_.Now();
  carry_ = 0;
  app_.SetIdleHandler([this] { return Idle(); });
  running_ = true;
  // The game is played with the keyboard or a joystick only: keep the screen
  // saver off while frames run.
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_DisableScreenSaver();
  // Each frame reads the joystick itself, once; left to itself SDL would look
  // for joysticks at every look at the events, two or three times a frame.
  SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
}

void TVnTimer::Remove() {
  if (!running_) return;
  app_.ClearIdleHandler();
  running_ = false;
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_EnableScreenSaver();
  // Dialogs read joysticks through SDL's own updates.
  SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "1");
}

void TVnTimer::ApplicationActivated(bool active) {
  if (active) {
    if (OnActivate) OnActivate();
    // Installing restarts the timing: the time spent inactive is not caught up.
    if (started_) Install();
  } else {
    if (OnDeactivate) OnDeactivate();
    if (started_) Remove();
  }
}

std::optional<int> TVnTimer::TicksAfter(std::uint32_t elapsed) const {
  const double t = static_cast<double>(elapsed) + carry_;
  if (frameRate_ != 0) {
    if (t < period_) return std::nullopt;
    // The same ticks every frame, however long it took.
    return Speed / frameRate_;
  }
  const double ticks = std::trunc(Speed * 0.001 * t);
  if (ticks == 0) return std::nullopt;
  return static_cast<int>(std::clamp(ticks, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

std::uint32_t TVnTimer::Idle() {
  const std::uint32_t now = clock_.Now();
  if (now != lastTime_) {
    const std::uint32_t elapsed = TimeDiff(now, lastTime_);
    if (const std::optional<int> ticks = TicksAfter(elapsed)) {
      const double t = static_cast<double>(elapsed) + carry_;
      if (frameRate_ != 0) {
        // Whole periods beyond the first are dropped, not caught up.
        carry_ = t - period_;
        while (carry_ >= period_) carry_ -= period_;
      } else {
        // The milliseconds not yet turned into whole ticks.
        carry_ = t - *ticks / (Speed * 0.001);
      }
      lastTime_ = now;
      if (OnTimer) OnTimer(*ticks);
    }
  }
  return WaitForNextFrame();
}

std::uint32_t TVnTimer::WaitForNextFrame() {
  if (!running_) return 0;
  if (!TicksAfter(kLongestWaitForFrame)) return kMaxWaitMs;
  // The first millisecond after LastTime at which a call would fire; a call in
  // LastTime's own millisecond never does.
  std::uint32_t low = 1;
  std::uint32_t high = kLongestWaitForFrame;
  while (low < high) {
    const std::uint32_t mid = low + (high - low) / 2;
    if (TicksAfter(mid)) {
      high = mid;
    } else {
      low = mid + 1;
    }
  }
  // Read the time again: the frame's own work has taken some of it.
  const auto remaining = static_cast<std::int32_t>(lastTime_ + low - clock_.Now());
  if (remaining <= 0) return 0;
  // One wait to the firing millisecond: the event wait is accurate to the
  // millisecond, and every extra wake-up costs system calls on an idle frame.
  return static_cast<std::uint32_t>(std::min(remaining, kMaxWaitMs));
}

}  // namespace vn
