// Every test of the music library runs without a sound card: SDL's dummy
// audio driver plays into nothing at the pace of a real device.
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class DummyAudio final : public ::testing::Environment {
 public:
  void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

[[maybe_unused]] ::testing::Environment* const dummy_audio = ::testing::AddGlobalTestEnvironment(new DummyAudio);

}  // namespace
