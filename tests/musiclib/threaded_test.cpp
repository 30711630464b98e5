/*
 * Runs the library with its own streaming thread, which tops up the rings while the test moves the
 * play cursor by hand through the null device. Since the thread works at its own pace, results are
 * polled with Eventually instead of being read at once. The last test repeats the cycle of calls
 * without the null device's fixture.
 */
#include <algorithm>
#include <atomic>
#include <thread>

#include "musiclib/nulllibrary.h"

namespace sonnik::testing {
namespace {

// In bytes, while Advance counts 16-bit samples: Advance(kChunk) frees two chunks.
constexpr std::int32_t kChunk = 5512;

class Threaded : public NullLibrary {
 protected:
  void SetUp() override {
    NullLibrary::SetUp();
    ASSERT_EQ(Initialize(nullptr, 1), kTrue);
    ASSERT_EQ(LoadScore("1:T120CDEFGAB\n4:O5C2R2"), kTrue);
  }
};

TEST_F(Threaded, TheThreadFillsTheRingAndStopsWaitForIt) {
  ASSERT_EQ(PlayBGM(), kTrue);
  // 4 chunks from PlayBGM, then the thread's 27 while the cursor stands.
  EXPECT_TRUE(Eventually([] { return Streams().BgmWritePos == 31 * kChunk; }));
  // Time for the thread to write too much: it must stay one chunk short of the standing cursor.
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  EXPECT_EQ(Streams().BgmWritePos, 31 * kChunk);

  EXPECT_EQ(StopBGM(), kTrue);
  EXPECT_EQ(Streams().BgmState, kStopped);
  EXPECT_EQ(ResumeBGM(), kTrue);
  device_->Advance(kChunk);  // two chunks of room
  // The ring has 32 chunks, so 31 + 2 wraps round to 1.
  EXPECT_TRUE(Eventually([] { return Streams().BgmWritePos == 1 * kChunk; }));
}

TEST_F(Threaded, AnEffectEndsAndTheThreadRestsAgain) {
  TSoundBank bank;
  DefineChain(bank, 10, 1, {5});
  Player().SetSoundBank(bank);
  ASSERT_EQ(PlaySound(10), kTrue);
  // The cursor has to move for the effect to end: its end mark is at 5512 bytes, 2756 samples,
  // which takes 44 advances of 64.
  EXPECT_TRUE(Eventually([] { return Streams().SeState == kStopped && !Streams().SePlaying; },
                         [this] { device_->Advance(64); }));
  EXPECT_EQ(StopSound(), kTrue);
}

TEST_F(Threaded, ALostDeviceIsRestoredByTheThread) {
  ASSERT_EQ(PlayBGM(), kTrue);
  ASSERT_EQ(SetBGMVolume(-700), kTrue);
  device_->LoseDevice();
  std::vector<std::int16_t> played;
  EXPECT_TRUE(Eventually(
      [&] {
        return device_->Restores() == 1 &&
               std::any_of(played.begin(), played.end(), [](std::int16_t s) { return s != 0; });
      },
      [&] { played = device_->Advance(256); }));
  EXPECT_EQ(GetBGMVolume(), -700);
}

// Start, play, stop, resume and finalize over and over while an audio
// callback stand-in moves the cursors.
TEST_F(Threaded, RepeatedUseNeverHangs) {
  TSoundBank bank;
  DefineChain(bank, 10, 1, {3, 4});
  // The effect and the drums (the note C plays slot 2) both take noise
  // periods from the player's one generator.
  bank.Definitions[1].NoiseMode = 1;
  bank.Definitions[1].NoiseStart = 3;
  bank.Definitions[1].Volumes[0].VolStart = 12;
  bank.Slots[2] = 1;
  for (int round = 0; round < 25; ++round) {
    // Round 0 uses what SetUp initialized; later rounds follow the Finalize that ends the round
    // before.
    if (round > 0) {
      ASSERT_EQ(Initialize(nullptr, 1), kTrue);
      ASSERT_EQ(LoadScore("1:T200CDE\n2:L16GAB\nD:C8C8"), kTrue);
    }
    Player().SetSoundBank(bank);
    std::atomic<bool> done{false};
    NullDirectSound* device = device_;
    std::thread audio([&] {
      while (!done) {
        device->Advance(256);
        std::this_thread::yield();
      }
    });
    // EXPECT from here to the join, because an ASSERT would return with the audio thread still
    // joinable, and its destructor would then end the whole test program.
    EXPECT_EQ(PlayBGM(), kTrue);
    EXPECT_EQ(PlaySound(10), kTrue);
    // Waits 0, 1 or 2 ms in turn, so that StopBGM meets the thread at different points of its
    // work.
    std::this_thread::sleep_for(std::chrono::milliseconds(round % 3));
    EXPECT_EQ(StopBGM(), kTrue);
    EXPECT_EQ(ResumeBGM(), kTrue);
    EXPECT_EQ(LoadScore("1:T120C"), kTrue);  // recompiles while playing
    EXPECT_EQ(SetSoundVolume(-100), kTrue);
    EXPECT_EQ(PlaySound(10), kTrue);
    EXPECT_EQ(StopSound(), kTrue);
    // Even rounds leave the music playing, so Finalize has to end it itself.
    if (round % 2) {
      EXPECT_EQ(StopBGM(), kTrue);
    }
    done = true;
    // Joined before Finalize, as the audio thread still uses the device.
    audio.join();
    EXPECT_EQ(Finalize(), kTrue);
  }
}

TEST(ThreadedSdl, RepeatedUseOnTheDummyDriver) {
  const std::string mml = "1:T150CDEFG\n4:O5C4";
  for (int round = 0; round < 4; ++round) {
    ASSERT_EQ(Initialize(nullptr, 1), kTrue);
    EXPECT_EQ(LoadBGMFromMem(mml.data(), static_cast<std::int32_t>(mml.size())), kTrue);
    EXPECT_EQ(PlayBGM(), kTrue);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(StopBGM(), kTrue);
    EXPECT_EQ(ResumeBGM(), kTrue);
    EXPECT_EQ(Finalize(), kTrue);
  }
}

}  // namespace
}  // namespace sonnik::testing
