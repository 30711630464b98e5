// The application object over SDL events: activation (window focus), the idle
// handler that drives the game, other event listeners, and termination.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <map>

namespace vn {

inline constexpr const char* kApplicationTitle = "Varnel7 for Windows";

class Application {
 public:
  // Returns how many milliseconds the loop sleeps before calling the handler
  // again (0: at once). Events that come meanwhile are handled after the
  // sleep, before the call: the handler reads its input itself when it runs.
  using IdleHandler = std::function<std::uint32_t()>;
  using ActivationHook = std::function<void(bool activated)>;
  using EventListener = std::function<void(const SDL_Event&)>;

  Application() = default;
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  bool Active() const { return active_; }
  // Activation changes reach every hook, in the order they were added.
  void SetActive(bool active);
  int AddActivationHook(ActivationHook hook);
  void RemoveActivationHook(int id);

  void SetIdleHandler(IdleHandler handler) { idle_ = std::move(handler); }
  void ClearIdleHandler() { idle_ = nullptr; }
  bool HasIdleHandler() const { return static_cast<bool>(idle_); }

  int AddEventListener(EventListener listener);
  void RemoveEventListener(int id);

  void Terminate() { terminated_ = true; }
  bool Terminated() const { return terminated_; }

  // Handles every pending event, first waiting up to `waitMs` for one.
  void ProcessEvents(std::uint32_t waitMs);
  void HandleEvent(const SDL_Event& event);

  // The message loop: events and the idle handler until Terminate. Without a
  // handler it waits for events, up to a bound.
  void Run();

 private:
  bool active_ = true;
  bool terminated_ = false;
  IdleHandler idle_;
  int nextId_ = 1;
  std::map<int, ActivationHook> activationHooks_;
  std::map<int, EventListener> listeners_;
};

}  // namespace vn
