// The demo game's sound definitions and tunes load and sound.
#include "musiclib/devicerender.h"
#include "musiclib/nulllibrary.h"
#include "support/tempfolder.h"

#ifdef VARNEL_DEMO_GAME
#include "tools/demo/demosound.h"
#endif

namespace sonnik::testing {
namespace {

class DemoSound : public NullLibrary {
 protected:
  void SetUp() override {
#ifndef VARNEL_DEMO_GAME
    GTEST_SKIP() << "the demo game is not built in this configuration";
#else
    NullLibrary::SetUp();
    ASSERT_EQ(Initialize(nullptr, 0), kTrue);
    demo::WriteDemoSound(folder_.Path());
#endif
  }
  testsupport::TempFolder folder_;
};

TEST_F(DemoSound, EveryEffectTheGamePlaysSounds) {
  ASSERT_EQ(Load((folder_ / "Sound.dat").c_str()), kTrue);
  // Drums 0 to 2, then the effects of the game and its events as slots n + 10.
  for (const int slot : {0, 1, 2, 10, 11, 12, 13, 14, 15, 16, 17, 22, 24, 29}) {
    ASSERT_EQ(PlaySound(slot), kTrue) << slot;
    EXPECT_GT(Peak(device_->Advance(2756)), 500) << slot;
    StopSound();
  }
}

TEST_F(DemoSound, TunesSoundWithoutOverflowing) {
  ASSERT_EQ(Load((folder_ / "Sound.dat").c_str()), kTrue);
  for (const char* tune : {"BGM/BGM00.MML", "BGM/BGM01.MML", "BGM/BGM02.MML", "BGM/BGM03.MML", "BGM/BGM04.MML",
                           "BGM/BGM05.MML", "BGM/BGM06.MML", "BGM/BGM07.MML", "BGM/BGM36.MML"}) {
    ASSERT_EQ(Load((folder_ / tune).c_str()), kTrue) << tune;
    ASSERT_EQ(PlayBGM(), kTrue);
    int peak = 0;
    for (int chunk = 0; chunk < 8 * 20; ++chunk) {
      peak = std::max(peak, Peak(device_->Advance(2756)));
      Store(1);
    }
    EXPECT_GT(peak, 3000) << tune;
    EXPECT_LT(peak, 24000) << tune;  // headroom: the voices never wrap
    StopBGM();
  }
}

}  // namespace
}  // namespace sonnik::testing
