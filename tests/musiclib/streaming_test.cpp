#include <algorithm>

#include "musiclib/nulllibrary.h"

namespace sonnik::testing {
namespace {

constexpr std::int32_t kChunk = 5512;
constexpr std::int32_t kBgmRing = 32 * kChunk;

bool Silent(const std::vector<std::int16_t>& samples) {
  return std::all_of(samples.begin(), samples.end(), [](std::int16_t s) { return s == 0; });
}

class Streaming : public NullLibrary {
 protected:
  void SetUp() override {
    NullLibrary::SetUp();
    ASSERT_EQ(Initialize(nullptr, 0), kTrue);
  }
};

TEST_F(Streaming, PlayWritesFourChunksAndPumpsTwoThenStoreFillsTheRing) {
  ASSERT_EQ(LoadScore("1:T120C1"), kTrue);
  ASSERT_EQ(PlayBGM(), kTrue);
  EXPECT_EQ(Streams().BgmWritePos, 6 * kChunk);
  EXPECT_EQ(Store(3), 3);
  // Up to one chunk short of the play cursor, which has not moved.
  EXPECT_EQ(Store(100), 22);
  EXPECT_EQ(Store(5), 0);
  EXPECT_EQ(Streams().BgmWritePos, 31 * kChunk);
  EXPECT_EQ(Streams().BgmFree, kChunk);

  // As the cursor moves on, each Store writes what has room.
  device_->Advance(4 * kChunk / 2);
  EXPECT_EQ(Store(2), 2);
  EXPECT_EQ(Store(9), 2);
  EXPECT_FALSE(Silent(device_->Advance(kChunk / 2)));
}

TEST_F(Streaming, AnUnderrunGoesOnWithFreshMusic) {
  ASSERT_EQ(LoadScore("1:T120C1"), kTrue);
  ASSERT_EQ(PlayBGM(), kTrue);
  // The cursor runs past the six chunks written.
  device_->Advance(20000);
  EXPECT_EQ(Store(1), 1);
  EXPECT_EQ(Streams().BgmWritePos, 7 * kChunk);
  EXPECT_TRUE(Silent(device_->Advance(100)));  // stopped meanwhile
  // The next pump starts the ring again at the chunk written after the
  // underrun, and has room behind it.
  EXPECT_EQ(Store(1), 1);
  EXPECT_FALSE(Silent(device_->Advance(100)));
}

TEST_F(Streaming, TheEffectStreamEndsWithTheChunkOfItsLastSample) {
  TSoundBank bank;
  DefineChain(bank, 10, 1, {5});        // 1835 samples, inside the first chunk
  DefineChain(bank, 11, 2, {0, 5, 5});  // starts at its first lasting definition
  DefineChain(bank, 12, 5, {0, 0});     // never lasts
  Player().SetSoundBank(bank);

  ASSERT_EQ(PlaySound(10), kTrue);
  EXPECT_EQ(Streams().SeWritePos, 4 * kChunk);  // no pump in non-threaded mode
  EXPECT_EQ(Streams().SeEndMark, kChunk);
  EXPECT_EQ(Store(1), 1);
  device_->Advance(kChunk / 2 - 1);
  EXPECT_EQ(Store(1), 1);
  EXPECT_TRUE(Streams().SePlaying);
  device_->Advance(1);
  EXPECT_EQ(Store(1), 0);
  EXPECT_FALSE(Streams().SePlaying);

  // The chain's definitions follow each other: 3670 samples end in chunk 2.
  ASSERT_EQ(PlaySound(11), kTrue);
  EXPECT_EQ(Streams().SeEndMark, 2 * kChunk);
  EXPECT_FALSE(Streams().SeChainActive);

  // An empty slot stops the running effect and plays nothing.
  EXPECT_EQ(PlaySound(12), 0);
  EXPECT_FALSE(Streams().SePlaying);
  EXPECT_EQ(PlaySound(13), 0);
}

TEST_F(Streaming, ALostDeviceComesBackWithItsVolumes) {
  ASSERT_EQ(LoadScore("1:T120C1"), kTrue);
  ASSERT_EQ(PlayBGM(), kTrue);
  ASSERT_EQ(SetBGMVolume(-500), kTrue);
  device_->LoseDevice();
  EXPECT_EQ(Store(1), 0);  // finds the rings lost
  EXPECT_EQ(GetBGMVolume(), -500);
  EXPECT_EQ(Store(1), 1);  // new rings, the music goes on at once
  EXPECT_EQ(device_->Restores(), 1);
  EXPECT_EQ(GetBGMVolume(), -500);
  EXPECT_EQ(Store(1), 1);
  EXPECT_FALSE(Silent(device_->Advance(kChunk / 2)));
}

TEST_F(Streaming, AChunkThatCannotBeWrittenIsDropped) {
  ASSERT_EQ(LoadScore("1:T120C1"), kTrue);
  ASSERT_EQ(PlayBGM(), kTrue);
  device_->FailWrites(1);
  EXPECT_EQ(Store(1), 0);
  EXPECT_EQ(Streams().BgmWritePos, 6 * kChunk);
  EXPECT_EQ(Store(1), 1);

  TSoundBank bank;
  DefineChain(bank, 10, 1, {5});
  Player().SetSoundBank(bank);
  device_->FailWrites(100);
  ASSERT_EQ(PlaySound(10), kTrue);  // gives up on each chunk after a few tries
  EXPECT_EQ(Streams().SeWritePos, 0);
  device_->FailWrites(0);
}

}  // namespace
}  // namespace sonnik::testing
