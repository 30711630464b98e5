#include "player/platform/application.h"

#include <vector>

namespace vn {

namespace {

// While no handler is installed the loop only waits for events; this bounds
// each wait so that a handler installed from outside the loop is seen soon.
constexpr std::uint32_t kIdleWaitMs = 50;

template <typename Map, typename... Args>
void CallAll(const Map& callbacks, Args&&... args) {
  // A callback may add or remove callbacks: call a snapshot.
  std::vector<typename Map::mapped_type> snapshot;
  for (const auto& [id, fn] : callbacks) snapshot.push_back(fn);
  for (auto& fn : snapshot) fn(args...);
}

}  // namespace

void Application::SetActive(bool active) {
  if (active == active_) return;
  active_ = active;
  CallAll(activationHooks_, active);
}

int Application::AddActivationHook(ActivationHook hook) {
  activationHooks_[nextId_] = std::move(hook);
  return nextId_++;
}

void Application::RemoveActivationHook(int id) { activationHooks_.erase(id); }

int Application::AddEventListener(EventListener listener) {
  listeners_[nextId_] = std::move(listener);
  return nextId_++;
}

void Application::RemoveEventListener(int id) { listeners_.erase(id); }

void Application::HandleEvent(const SDL_Event& event) {
  if (event.type == SDL_QUIT) {
    Terminate();
  } else if (event.type == SDL_WINDOWEVENT) {
    if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) SetActive(true);
    if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) SetActive(false);
  }
  CallAll(listeners_, event);
}

void Application::ProcessEvents(std::uint32_t waitMs) {
  if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return;
  SDL_Event event;
  if (waitMs > 0) {
    if (!SDL_WaitEventTimeout(&event, static_cast<int>(waitMs))) return;
    HandleEvent(event);
  } else {
    SDL_PumpEvents();
  }
  // The queue is read without pumping again: one look at the devices per
  // pass is enough, and each costs system calls.
  while (!terminated_ && SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    HandleEvent(event);
  }
}

void Application::Run() {
  std::uint32_t eventWait = 0;
  while (!terminated_) {
    ProcessEvents(eventWait);
    if (terminated_) break;
    if (!idle_) {
      eventWait = kIdleWaitMs;
      continue;
    }
    IdleHandler handler = idle_;  // the handler may remove itself
    const std::uint32_t sleep = handler();
    // A plain sleep, not a wait for events: SDL's event wait reads the X
    // connection about fourteen times a frame where one look reads it four,
    // and no event needs an answer before the handler's next call reads the
    // input.
    if (sleep > 0 && !terminated_ && idle_) SDL_Delay(sleep);
    eventWait = 0;
  }
}

}  // namespace vn
