// The frame clock: the application's idle handler decides from the millisecond
// clock when a frame is due and with how many movement ticks, and calls OnTimer.
// It also answers whether the current frame still has time left, and restarts
// its timing after long blocking effects so that their time never becomes
// movement.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "player/platform/application.h"
#include "player/platform/clock.h"

namespace vn {

class TVnTimer {
 public:
  using TimerEvent = std::function<void(int ticks)>;
  using NotifyEvent = std::function<void()>;

  // Switched off, automatic frame rate, Speed 180.
  TVnTimer(Application& app, Clock& clock);
  ~TVnTimer();
  TVnTimer(const TVnTimer&) = delete;
  TVnTimer& operator=(const TVnTimer&) = delete;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  // 0 is automatic (a frame whenever a whole tick has built up), otherwise
  // frames per second; above 60 counts as 60 and below 0 as automatic.
  int FrameRate() const { return frameRate_; }
  void SetFrameRate(int rate);
  double Period() const { return period_; }  // ms

  // Movement units per second; 32 units make one tile.
  int Speed = 180;

  // Start timing afresh from now with nothing carried.
  void RestartClock();
  // True while no more than 90 % of the period has passed since the last
  // firing or restart.
  bool HasTimeLeft();

  // Started: switched on, so the handler is installed whenever the
  // application is active. Running: the handler is installed now.
  bool Started() const { return started_; }
  bool Running() const { return running_; }
  std::uint32_t LastTime() const { return lastTime_; }
  double Carry() const { return carry_; }  // ms

  // The idle handler: fires when a frame is due and returns how many ms the
  // application may wait for events before the next call, ending shortly
  // before the next frame can be due.
  std::uint32_t Idle();

  TimerEvent OnTimer;        // once per frame with its tick count
  NotifyEvent OnActivate;    // the application gained activation
  NotifyEvent OnDeactivate;  // the application lost it

 private:
  void Start();
  void Stop();
  void Install();
  void Remove();
  void ApplicationActivated(bool active);
  // The ticks of the frame a call `elapsed` ms after LastTime would fire, or
  // nothing when no frame is due then.
  std::optional<int> TicksAfter(std::uint32_t elapsed) const;
  std::uint32_t WaitForNextFrame();

  Application& app_;
  Clock& clock_;
  int hook_ = 0;
  bool enabled_ = false;
  bool started_ = false;
  bool running_ = false;
  std::uint32_t lastTime_ = 0;
  int frameRate_ = 0;
  double carry_ = 0;
  double period_ = 0;
};

}  // namespace vn
