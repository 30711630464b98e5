// The library initialised on a null sound device, whose play cursors move
// only when a test advances them.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "musiclib/device/nulldirectsound.h"
#include "musiclib/library.h"
#include "musiclib/sonnik.h"

namespace sonnik::testing {

constexpr std::int32_t kTrue = -1;

class NullLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDirectSoundFactory([this] {
      auto device = std::make_unique<NullDirectSound>();
      device->fail_buffers = fail_buffers_;
      device->fail_primary = fail_primary_;
      device_ = device.get();
      return device;
    });
  }
  void TearDown() override {
    Finalize();
    SetDirectSoundFactory(nullptr);
  }

  static std::int32_t LoadScore(const std::string& mml) {
    return LoadBGMFromMem(mml.data(), static_cast<std::int32_t>(mml.size()));
  }
  static TMMLPlay2& Player() { return *CurrentPlayer(); }
  static TMMLPlay2::StreamInfo Streams() { return CurrentPlayer()->Streams(); }

  // Waits up to five seconds for `done`, calling `step` between looks.
  template <typename Done, typename Step>
  static bool Eventually(Done done, Step step) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  template <typename Done>
  static bool Eventually(Done done) {
    return Eventually(done, [] {});
  }

  // Slot `slot` plays a chain of definitions `first`, `first` + 1, ...
  // lasting `durations` updates.
  static void DefineChain(TSoundBank& bank, int slot, int first, std::initializer_list<int> durations) {
    bank.Slots[slot] = static_cast<std::uint8_t>(first);
    int number = first;
    for (auto it = durations.begin(); it != durations.end(); ++it, ++number) {
      bank.Definitions[number].Duration = static_cast<std::uint16_t>(*it);
      bank.Definitions[number].Next = std::next(it) == durations.end() ? 0 : static_cast<std::uint8_t>(number + 1);
    }
  }

  NullDirectSound* device_ = nullptr;
  bool fail_buffers_ = false;
  bool fail_primary_ = false;
};

}  // namespace sonnik::testing
