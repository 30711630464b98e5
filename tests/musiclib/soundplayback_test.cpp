// Sound definitions, effects, drums and voices heard through the exports.
#include <algorithm>
#include <fstream>

#include "musiclib/devicerender.h"
#include "musiclib/nulllibrary.h"
#include "support/tempfolder.h"

namespace sonnik::testing {
namespace {

constexpr char kSoundFile[] =
    "; two effects and a drum\r\n"
    "SOUND:@10,5,1,1\r\nTONE1:90,0,1,1\r\nVOL1:15,0,0,1\r\n"
    "SOUND:@12,20,1,1\r\nNOISE:1,4,0,0,1\r\nVOL1:12,-12,20,1\r\n"
    "SOUND:@0,20,1,1\r\nTONE1:90,0,1,1\r\nVOL1:15,0,0,1\r\n";

class SoundPlayback : public NullLibrary {
 protected:
  void SetUp() override {
    NullLibrary::SetUp();
    ASSERT_EQ(Initialize(nullptr, 0), kTrue);
    std::ofstream(folder_ / "Sound.dat", std::ios::binary) << kSoundFile;
  }
  testsupport::TempFolder folder_;
};

TEST_F(SoundPlayback, AGamesSoundFileLoadsAndItsEffectsSound) {
  ASSERT_EQ(Load((folder_ / "sound.DAT").c_str()), kTrue);  // found whatever its case
  ASSERT_EQ(PlaySound(10), kTrue);
  const auto s = device_->Advance(4000);
  EXPECT_EQ(Peak(s, 0, 1835), 6720);
  EXPECT_EQ(Peak(s, 1835), 0);  // 5 updates, then the chain has ended
  EXPECT_EQ(PlaySound(11), 0);

  // Loading another file replaces every definition.
  const std::string other = "SOUND:@11,5,1,1\nTONE1:90,0,1,1\nVOL1:15\n";
  ASSERT_EQ(LoadSoundFromMem(other.data(), static_cast<std::int32_t>(other.size())), kTrue);
  EXPECT_EQ(PlaySound(10), 0);
  EXPECT_EQ(PlaySound(11), kTrue);
}

TEST_F(SoundPlayback, NoiseStartsAfreshWithEachInitialize) {
  ASSERT_EQ(Load((folder_ / "Sound.dat").c_str()), kTrue);
  ASSERT_EQ(PlaySound(12), kTrue);
  const auto first = device_->Advance(7340);
  EXPECT_GT(Peak(first), 0);
  ASSERT_EQ(PlaySound(12), kTrue);
  EXPECT_NE(device_->Advance(7340), first);  // the noise runs on

  Finalize();
  ASSERT_EQ(Initialize(nullptr, 0), kTrue);
  ASSERT_EQ(Load((folder_ / "Sound.dat").c_str()), kTrue);
  ASSERT_EQ(PlaySound(12), kTrue);
  EXPECT_EQ(device_->Advance(7340), first);
}

TEST_F(SoundPlayback, ScoresSoundTheirDrumsAndVoices) {
  ASSERT_EQ(Load((folder_ / "Sound.dat").c_str()), kTrue);
  // Drum sound 0 (the note A) at half the level of the same effect.
  ASSERT_EQ(LoadScore("D:T120A1"), kTrue);
  ASSERT_EQ(PlayBGM(), kTrue);
  EXPECT_EQ(Peak(device_->Advance(7340)), 3360);
  StopBGM();
  ASSERT_EQ(PlaySound(0), kTrue);
  EXPECT_EQ(Peak(device_->Advance(7340)), 6720);
  StopSound();

  // A voice number beyond the table leaves the plain sine.
  ASSERT_EQ(LoadScore("1:T120@21V15O4A1"), kTrue);
  ASSERT_EQ(PlayBGM(), kTrue);
  const auto sine = device_->Advance(11025);
  EXPECT_EQ(*std::max_element(sine.begin(), sine.end()), 959);
  StopBGM();

  // A square-wave channel at V15.
  ASSERT_EQ(LoadScore("4:T120V15O4A1"), kTrue);
  ASSERT_EQ(PlayBGM(), kTrue);
  EXPECT_EQ(Peak(device_->Advance(11025)), 3149);
}

}  // namespace
}  // namespace sonnik::testing
