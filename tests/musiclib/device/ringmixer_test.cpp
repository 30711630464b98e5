/*
 * Checks the sound devices beneath the music library. NullDirectSound mixes only when Advance is
 * called, so sums, cursors, volume and device loss can be compared exactly. The SDL tests go
 * through a real audio driver chosen by an environment variable, where playback runs on its own
 * clock.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <vector>

#include "musiclib/device/nulldirectsound.h"
#include "musiclib/device/sdldirectsound.h"
#include "musiclib/sonnik.h"

namespace sonnik {
namespace {

std::vector<std::int16_t> Samples(std::size_t count, std::int16_t value) { return std::vector<std::int16_t>(count, value); }

TEST(RingMixer, SumsPlayingRingsWithSaturationAndMovesTheirCursors) {
  NullDirectSound device;
  auto a = device.CreateBuffer(8);
  auto b = device.CreateBuffer(8);
  auto idle = device.CreateBuffer(8);
  ASSERT_TRUE(a && b && idle);
  const auto loud = Samples(4, 30000);
  const std::vector<std::int16_t> ramp = {1000, 2000, 3000, 4000};
  ASSERT_EQ(a->Write(0, loud.data(), 8), BufferResult::Ok);
  ASSERT_EQ(b->Write(4, ramp.data(), 8), BufferResult::Ok);  // wraps: 3000, 4000, 1000, 2000
  ASSERT_EQ(idle->Write(0, loud.data(), 8), BufferResult::Ok);
  a->Play();
  b->Play();

  // Offsets and cursors count bytes, Advance counts samples. 30000 + 3000 and 30000 + 4000 are
  // held at 32767, then 30000 + 1000 fits; three samples move the cursor 6 bytes.
  EXPECT_EQ(device.Advance(3), (std::vector<std::int16_t>{32767, 32767, 31000}));
  std::uint32_t cursor = 0;
  a->GetPlayCursor(cursor);
  EXPECT_EQ(cursor, 6u);
  idle->GetPlayCursor(cursor);
  EXPECT_EQ(cursor, 0u);  // a stopped ring keeps its place

  a->Stop();
  // b goes on from its fourth sample, 2000, and wraps to 3000 and 4000.
  EXPECT_EQ(device.Advance(3), (std::vector<std::int16_t>{2000, 3000, 4000}));  // b loops on
}

TEST(RingMixer, VolumeIsAttenuationInHundredthsOfADecibel) {
  NullDirectSound device;
  auto ring = device.CreateBuffer(4);
  const auto full = Samples(2, 20000);
  ring->Write(0, full.data(), 4);
  ring->Play();
  ring->SetVolume(-600);  // about half the amplitude
  // 20000 × 10^(-6/20) is about 10024.
  EXPECT_NEAR(device.Advance(1)[0], 10024, 2);
  ring->SetVolume(-10000);
  EXPECT_EQ(device.Advance(1)[0], 0);
  EXPECT_EQ(ring->SetVolume(1), BufferResult::Failed);
  std::int32_t volume = 0;
  ring->GetVolume(volume);
  // The refused value above 0 left the earlier volume in place.
  EXPECT_EQ(volume, -10000);
}

TEST(RingMixer, ALostDeviceLosesItsRingsUntilRestored) {
  NullDirectSound device;
  int recreated = 0;
  device.OnBufferLost = [&] { ++recreated; };
  auto ring = device.CreateBuffer(4);
  ring->Play();
  device.LoseDevice();
  EXPECT_EQ(ring->Play(), BufferResult::Lost);
  EXPECT_EQ(device.CreateBuffer(4), nullptr);
  ASSERT_TRUE(device.Restore());
  // Restoring reports the loss once, so that the owner can create new rings.
  EXPECT_EQ(recreated, 1);
  EXPECT_EQ(ring->Play(), BufferResult::Lost);  // old rings stay lost
  auto fresh = device.CreateBuffer(4);
  ASSERT_TRUE(fresh);
  EXPECT_EQ(fresh->Play(), BufferResult::Ok);
}

TEST(SdlDirectSound, InitializeWithoutAnAudioDeviceFails) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  EXPECT_EQ(Initialize(nullptr, 1), 0);
  EXPECT_EQ(PlayBGM(), 0);
  // SDL reads the variable when audio starts, so it must be set before Initialize. It stays set
  // for later tests in the same process.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  EXPECT_EQ(Initialize(nullptr, 1), -1);  // a later call tries again
  EXPECT_EQ(Finalize(), -1);
}

TEST(SdlDirectSound, PlaysRingsThroughTheDummyDriver) {
  auto device = SdlDirectSound::Create();
  ASSERT_TRUE(device);
  ASSERT_TRUE(device->OpenPrimary());
  auto ring = device->CreateBuffer(5512 * 4);
  ASSERT_TRUE(ring);
  ring->Play();
  std::uint32_t cursor = 0;
  // The cursor moves in real time, so this polls for up to about 2 seconds and stops at the first
  // movement.
  for (int i = 0; i < 200 && cursor == 0; ++i) {
    SDL_Delay(10);
    ring->GetPlayCursor(cursor);
  }
  EXPECT_GT(cursor, 0u);
}

}  // namespace
}  // namespace sonnik
