/*
 * Checks the game's music layer down to the calls that reach the sound library. Most tests build
 * TVnMusic over a Sonnik whose entry points write their names and arguments to a shared log, open
 * the sound system, clear the log, act and compare it. The library version given to Sonnik decides
 * whether Sound.dat is loaded as it is or first rewritten into the program folder. The last tests
 * cover line conversion and the binding to real shared libraries.
 */
#include "player/music/music.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/tempfolder.h"

namespace vn {
namespace {

// Every library call, in order, as text.
std::vector<std::string> calls;
// What the recorded ResumeBGM returns: -1 for success, 0 for a library that cannot resume. The
// recording lambdas capture nothing, so this and the log live at namespace level.
int resumeResult = -1;

void Log(const std::string& s) { calls.push_back(s); }

SonnikEntryPoints RecordingEntryPoints() {
  SonnikEntryPoints e;
  e.Initialize = [](void*, int threaded) { Log("Initialize " + std::to_string(threaded)); return -1; };
  e.Finalize = [] { Log("Finalize"); return -1; };
  e.Load = [](const char* name) {
    const std::string s = name;
    // Keeps the last folder and the file name, as in BGM/BGM00.MML, because the front of a
    // temporary path changes from run to run. A name without that many slashes is kept whole.
    Log("Load " + s.substr(s.rfind('/', s.rfind('/') - 1) + 1));
    return -1;
  };
  e.PlayBGM = [] { Log("PlayBGM"); return -1; };
  e.StopBGM = [] { Log("StopBGM"); return -1; };
  e.ResumeBGM = [] { Log("ResumeBGM"); return resumeResult; };
  e.PlaySound = [](int n) { Log("PlaySound " + std::to_string(n)); return -1; };
  e.StopSound = [] { Log("StopSound"); return -1; };
  e.SetBGMVolume = [](int v) { Log("SetBGMVolume " + std::to_string(v)); return -1; };
  e.SetSoundVolume = [](int v) { Log("SetSoundVolume " + std::to_string(v)); return -1; };
  return e;
}

class MusicTest : public ::testing::Test {
 protected:
  MusicTest() {
    calls.clear();
    resumeResult = -1;
    // The tone unit here is 0, the value that old libraries need rewritten. The second line has no
    // line end, so a copy must not add one.
    std::ofstream(game / "Sound.dat", std::ios::binary) << "SOUND: 30,0,2\r\nREM x";
  }
  std::unique_ptr<TVnMusic> Make(unsigned version, SonnikEntryPoints e = RecordingEntryPoints()) {
    auto m = std::make_unique<TVnMusic>(std::make_unique<Sonnik>(e, version), clock, program.Path());
    // Set while the sound system is closed, so it leaves nothing in the log.
    m->SetFolder(game.Path());
    return m;
  }
  testsupport::TempFolder game, program;
  ManualClock clock;
};

TEST_F(MusicTest, TuneAskedBeforeTheSoundSystemOpens) {
  auto m = Make(75);
  m->PlayBgm(7);
  EXPECT_EQ(m->CurrentBgm, 7);
  EXPECT_TRUE(calls.empty());
  m->SetSoundSystem(true);
  // Open resets the current tune, so tune 00 plays.
  const std::string folderName = game.Path().substr(game.Path().rfind('/', game.Path().size() - 2) + 1);
  // folderName still ends in its slash: the search starts at size - 2 to skip the trailing one.
  // The definitions must be loaded before the first tune.
  EXPECT_EQ(calls, (std::vector<std::string>{"Initialize 1", "Load " + folderName + "Sound.dat",
                                             "Load BGM/BGM00.MML", "PlayBGM"}));
  EXPECT_EQ(m->CurrentBgm, 0);
}

TEST_F(MusicTest, MusicOffStillChangesTheCurrentTune) {
  auto m = Make(75);
  m->SetSoundSystem(true);
  m->SetBgmOn(false);
  calls.clear();
  m->PlayBgm(3);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(m->CurrentBgm, 3);
  // Records that a tune is wanted, even though music is off and none sounds.
  EXPECT_TRUE(m->BgmPlaying);
  m->PlayBgm(4);
  // Set by hand to show that the restart below leaves the flag as it found it.
  m->BgmPlaying = false;
  m->SetBgmOn(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"Load BGM/BGM04.MML", "PlayBGM"}));
  // Starting tune 4 again as an ordinary change would have made the previous tune 4.
  EXPECT_EQ(m->PreviousBgm, 3);  // kept from before the restart
  EXPECT_FALSE(m->BgmPlaying);
  calls.clear();
  // Music is already on, so nothing restarts.
  m->SetBgmOn(true);
  EXPECT_TRUE(calls.empty());
}

TEST_F(MusicTest, SoundEffects) {
  auto m = Make(75);
  m->PlaySe(0);
  EXPECT_TRUE(calls.empty());  // not open
  m->SetSoundSystem(true);
  calls.clear();
  m->SoundOn = false;
  m->PlaySe(0);
  EXPECT_TRUE(calls.empty());
  m->SoundOn = true;
  const std::uint32_t before = clock.Now();
  m->PlayHitSe();
  // A hit is two effects, 10 and then 22, and each stops the sound before it.
  EXPECT_EQ(calls, (std::vector<std::string>{"StopSound", "PlaySound 10", "StopSound", "PlaySound 22"}));
  // The wait runs on the test's manual clock, so no real time passes.
  EXPECT_EQ(clock.Now() - before, 150u);
}

TEST_F(MusicTest, ResumeRestartsWhenTheLibraryCannotResume) {
  auto m = Make(75);
  m->SetSoundSystem(true);
  m->PlayBgm(5);
  calls.clear();
  resumeResult = 0;
  m->ResumeBgm();
  // The current tune is loaded afresh and started; the sound definitions are not loaded again.
  EXPECT_EQ(calls, (std::vector<std::string>{"ResumeBGM", "Load BGM/BGM05.MML", "PlayBGM"}));
  EXPECT_TRUE(m->BgmOn);
}

TEST(LibraryVolume, LogarithmicWithSilenceAtZero) {
  // A tenth of the volume costs about 1000: 100 gives 0, 10 gives -999 and 1 gives -1999. Zero has
  // no logarithm, so it and negative values get the floor of -10000, and values above 100 are held
  // at 0.
  const std::pair<int, int> cases[] = {{0, -10000}, {100, 0}, {50, -300}, {10, -999},
                                       {1, -1999},  {-5, -10000}, {150, 0}};
  for (auto [percent, centibels] : cases) EXPECT_EQ(LibraryVolume(percent), centibels) << percent;
}

TEST_F(MusicTest, OldLibrariesLoadTheRewrittenCopy) {
  auto m = Make(62);
  m->SetSoundSystem(true);
  EXPECT_EQ(calls[1].substr(calls[1].size() - 9), "Sound.dat");
  std::ifstream in(program / "Sound.dat", std::ios::binary);
  std::stringstream copy;
  copy << in.rdbuf();
  // The 0 became 1, while the CRLF, the REM line and its missing line end came through unchanged.
  EXPECT_EQ(copy.str(), "SOUND: 30,1,2\r\nREM x");
}

TEST_F(MusicTest, NewFolderHandsOverItsOwnSoundDefinitions) {
  auto m = Make(75);
  m->SetSoundSystem(true);
  testsupport::TempFolder other;
  calls.clear();
  // With the sound system open, a change of folder loads at once. The new folder is empty, yet at
  // version 75 its path is still handed to the library.
  m->SetFolder(other.Path());
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], "Load " + other.Path().substr(other.Path().rfind('/', other.Path().size() - 2) + 1) +
                          "Sound.dat");
  calls.clear();
  m->SetFolder(other.Path());  // the same folder again reloads nothing
  EXPECT_TRUE(calls.empty());
}

TEST_F(MusicTest, WithoutTheLibraryNothingHappensButTheRewrite) {
  auto m = std::make_unique<TVnMusic>(std::make_unique<Sonnik>(program / "no-such-library.so"), clock,
                                      program.Path());
  EXPECT_EQ(m->GetVersion(), 0u);
  m->SetFolder(game.Path());
  m->SetSoundSystem(true);
  m->PlaySe(1);
  m->ResumeBgm();
  // A library that did not load reports version 0, which counts as old, so the copy is still
  // written.
  EXPECT_TRUE(std::ifstream(program / "Sound.dat").good());
}

TEST_F(MusicTest, MissingSoundFileDoesNotStopTheGame) {
  std::remove((game / "Sound.dat").c_str());
  std::ofstream(program / "Sound.dat") << "stale copy of another game";
  auto m = Make(0);
  m->SetSoundSystem(true);
  EXPECT_TRUE(m->IsOpen);
  // A leftover copy is deleted when the game has no Sound.dat; otherwise another game's sounds
  // would be loaded.
  EXPECT_FALSE(std::ifstream(program / "Sound.dat").good());
}

TEST(ConvertSoundLine, RewritesOnlyToneUnitZero) {
  // The tone unit is the second item, or the third when the first begins with @. A line that is
  // changed is also put together anew: blanks after commas go and a tab after the keyword becomes
  // a space. Other lines come back as they were.
  const std::pair<const char*, const char*> cases[] = {
      {"SOUND: @10, 30, 0, 2", "SOUND: @10,30,1,2"},
      {"SOUND: 30,0,2", "SOUND: 30,1,2"},
      {"sound:\t30,0,2", "sound: 30,1,2"},  // the keyword in any case
      {"SOUND: 30,5,2", "SOUND: 30,5,2"},
      {"SOUND:@10,30,0,1", "SOUND:@10,30,0,1"},  // no separator after the keyword
      {"SOUND: 30,x,2", "SOUND: 30,x,2"},        // no integer
      {"SOUND: @10,30", "SOUND: @10,30"},        // too short: kept, not fatal
      {"SOUND: ,0", "SOUND: ,0"},                // empty second item: kept
      {"SOUND: \"a b\",0,2", "SOUND: \"a b\",1,2"},
      {"BGM: 30,0,2", "BGM: 30,0,2"},
      {"", ""},
  };
  for (auto [in, out] : cases) EXPECT_EQ(Sonnik::ConvertSoundLine(in), out) << in;
}

}  // namespace
}  // namespace vn

namespace vn {
namespace {

TEST(SonnikBinding, VersionsOfTheRealLibraryAndOfOneWithoutAVersionFunction) {
  Sonnik real(std::string(VARNEL_BIN_DIR) + "/libsonnik.so");
  EXPECT_EQ(real.GetVersion(), 75u);
  EXPECT_FALSE(real.NeedsRewrittenSoundFile());
  // The image library exports none of the music entry points: version 60,
  // and every call a harmless 0.
  Sonnik other(std::string(VARNEL_BIN_DIR) + "/libvarnelg.so");
  // A library that loads without a version function is 60, unlike the 0 of one that did not load.
  EXPECT_EQ(other.GetVersion(), 60u);
  EXPECT_TRUE(other.NeedsRewrittenSoundFile());
  EXPECT_EQ(other.PlayBGM(), 0);
  EXPECT_EQ(other.Initialize(nullptr, 1), 0);
}

}  // namespace
}  // namespace vn
