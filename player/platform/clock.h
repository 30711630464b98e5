// The millisecond clock and sleep the game reads time through. The real one is
// SDL's 32-bit tick counter (it wraps like the counter it stands for); tests
// use the manual clock.
#pragma once

#include <cstdint>

namespace vn {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::uint32_t Now() = 0;
  virtual void Sleep(std::uint32_t ms) = 0;
};

class SdlClock final : public Clock {
 public:
  std::uint32_t Now() override;
  void Sleep(std::uint32_t ms) override;
};

// Time moves only when told; Sleep moves it by the time slept, so blocking
// effects run instantly in tests and still see their time pass.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(std::uint32_t start = 0) : now_(start) {}
  std::uint32_t Now() override { return now_; }
  void Sleep(std::uint32_t ms) override { now_ += ms; }
  void Advance(std::uint32_t ms) { now_ += ms; }
  void Set(std::uint32_t ms) { now_ = ms; }

 private:
  std::uint32_t now_;
};

}  // namespace vn
