/*
 * Tests the library's exported functions from two sides: as symbols in the built shared object,
 * and as direct calls on top of the NullLibrary fixture. The symbol test opens the library with
 * dlopen for lookups and calls, then reads its dynamic symbol table through nm. The fixture tests
 * walk the life cycle: calls before Initialize, a repeated or failed Initialize, loading,
 * playback, volumes and Store. Return codes are checked against the player, device and stream
 * state behind them, so a call that reports success without taking effect still fails.
 */
#include <dlfcn.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "musiclib/nulllibrary.h"
#include "support/hostilefiles.h"
#include "support/tempfolder.h"

namespace sonnik::testing {
namespace {

// Serves both directions of the check: each name must resolve through dlsym, and the set built
// from it must equal what nm lists. The order is therefore free.
constexpr std::array<const char*, 18> kExports = {
    "Initialize", "Finalize", "Load", "PlayBGM", "StopBGM", "PlaySound", "StopSound", "SetBGMVolume", "GetBGMVolume",
    "SetSoundVolume", "GetSoundVolume", "Store", "GetVersion", "ResumeBGM", "LoadBGM", "LoadSound", "LoadBGMFromMem",
    "LoadSoundFromMem"};

TEST(SharedLibrary, ExportsExactlyTheEighteenFunctions) {
  std::unique_ptr<void, int (*)(void*)> library(dlopen(SONNIK_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL), dlclose);
  ASSERT_TRUE(library) << dlerror();
  for (const char* name : kExports) EXPECT_NE(dlsym(library.get(), name), nullptr) << name;
  auto version = reinterpret_cast<std::int32_t (*)()>(dlsym(library.get(), "GetVersion"));
  auto play = reinterpret_cast<std::int32_t (*)()>(dlsym(library.get(), "PlayBGM"));
  EXPECT_EQ(version(), 75);
  EXPECT_EQ(play(), 0);  // not initialised

  // An nm line holds address, type letter and name. The address is skipped and not counted by
  // sscanf, so a complete line yields 2.
  std::set<std::string> defined;
  std::unique_ptr<FILE, int (*)(FILE*)> nm(popen("nm -D --defined-only " SONNIK_LIBRARY_PATH, "r"), pclose);
  ASSERT_TRUE(nm);
  char line[512];
  while (std::fgets(line, sizeof line, nm.get())) {
    char type = 0;
    char name[256] = {};
    if (std::sscanf(line, "%*s %c %255s", &type, name) == 2) defined.insert(name);
  }
  // Equality also catches a symbol exported by accident. If nm cannot be run, popen still succeeds
  // through the shell, and the empty set fails here.
  EXPECT_EQ(defined, std::set<std::string>(kExports.begin(), kExports.end()));
}

using Exports = NullLibrary;

TEST_F(Exports, EverythingButTheVersionNeedsInitialize) {
  EXPECT_EQ(GetVersion(), 75);
  EXPECT_EQ(PlayBGM(), 0);
  EXPECT_EQ(Load("x.mml"), 0);
  EXPECT_EQ(PlaySound(10), 0);
  EXPECT_EQ(GetBGMVolume(), -10000);
  EXPECT_EQ(GetSoundVolume(), -10000);
  EXPECT_EQ(SetBGMVolume(0), 0);
  EXPECT_EQ(Store(1), 0);
  EXPECT_EQ(Finalize(), kTrue);
}

TEST_F(Exports, InitializeOnceFinalizeAndAgain) {
  ASSERT_EQ(Initialize(nullptr, 0), kTrue);
  TMMLPlay2* first = CurrentPlayer();
  TDirectSound2* device = CurrentDirectSound();
  // The second call succeeds but changes nothing, even with another mode argument: player and
  // device stay the same objects.
  EXPECT_EQ(Initialize(nullptr, 1), kTrue);
  EXPECT_EQ(CurrentPlayer(), first);
  EXPECT_EQ(CurrentDirectSound(), device);
  EXPECT_EQ(Finalize(), kTrue);
  EXPECT_EQ(CurrentPlayer(), nullptr);
  EXPECT_EQ(CurrentDirectSound(), nullptr);
  EXPECT_EQ(Initialize(nullptr, 0), kTrue);
  EXPECT_NE(CurrentPlayer(), nullptr);
}

TEST_F(Exports, InitializeWithoutRingsUndoesItself) {
  fail_buffers_ = true;
  EXPECT_EQ(Initialize(nullptr, 1), 0);
  EXPECT_EQ(CurrentPlayer(), nullptr);
  EXPECT_EQ(CurrentDirectSound(), nullptr);
  fail_buffers_ = false;
  EXPECT_EQ(Initialize(nullptr, 1), kTrue);

  // Without this, the next Initialize would find the library already set up and return kTrue
  // without meeting the failure.
  Finalize();
  fail_primary_ = true;
  EXPECT_EQ(Initialize(nullptr, 1), 0);
  ASSERT_NE(CurrentDirectSound(), nullptr);  // kept; the next call tries the rest again
  // The device was kept, so its own flag is cleared; the fixture's fail_primary_ stays set.
  device_->fail_primary = false;
  EXPECT_EQ(Initialize(nullptr, 1), kTrue);
}

TEST_F(Exports, LoadChoosesByExtension) {
  ASSERT_EQ(Initialize(nullptr, 0), kTrue);
  testsupport::TempFolder folder;
  std::filesystem::create_directory(folder / "bgm");
  std::ofstream(folder / "bgm/Bgm01.mml") << "1:T120C";
  std::ofstream(folder / "Sound.dat") << "SOUND:@10,30,1,1\n";
  std::ofstream(folder / "notes.txt") << "1:C";

  EXPECT_EQ(Load((folder / "bgm/Bgm01.mml").c_str()), kTrue);
  EXPECT_EQ(Load((folder / "BGM/BGM01.MML").c_str()), kTrue);  // found case-insensitively
  EXPECT_EQ(Load((folder / "sound.DAT").c_str()), kTrue);
  EXPECT_EQ(Load((folder / "notes.txt").c_str()), 0);
  EXPECT_EQ(Load((folder / "missing.mml").c_str()), 0);
  EXPECT_EQ(Load(folder.Path().c_str()), 0);
  EXPECT_EQ(LoadBGM((folder / "bgm").c_str()), 0);  // a folder is no score
  EXPECT_EQ(LoadBGMFromMem("1:C", -1), 0);
  EXPECT_EQ(LoadBGMFromMem(nullptr, 0), kTrue);
}

TEST_F(Exports, ScoresAndSoundFilesThatAreNoFilesOrTooLargeAreRefused) {
  ASSERT_EQ(Initialize(nullptr, 0), kTrue);
  testsupport::TempFolder folder;
  for (const std::string name : {"BGM01.MML", "Sound.dat"}) {
    const std::string path = folder / name;
    {
      testsupport::NamedPipe pipe(path);
      EXPECT_EQ(Load(path.c_str()), 0) << name;
      EXPECT_FALSE(pipe.ReaderWasStuck()) << name;
    }
    testsupport::LinkToEndlessDevice(path);
    EXPECT_EQ(Load(path.c_str()), 0) << name;
    // Removes the link itself, so that the sparse file is not written through it. The size, 2 <<
    // 30, is 2147483648 bytes, one more than a signed 32-bit integer holds.
    std::filesystem::remove(path);
    testsupport::WriteSparseFile(path, std::uint64_t{2} << 30);
    EXPECT_EQ(Load(path.c_str()), 0) << name;
  }
  std::ofstream(folder / "BGM02.MML") << "1:T120C";
  EXPECT_EQ(LoadBGM((folder / "BGM02.MML").c_str()), kTrue);
}

TEST_F(Exports, PlayStopAndResume) {
  ASSERT_EQ(Initialize(nullptr, 0), kTrue);
  ASSERT_EQ(LoadScore("1:T120C1"), kTrue);
  EXPECT_EQ(ResumeBGM(), kTrue);  // a new score starts from its beginning
  EXPECT_EQ(PlayBGM(), 0);
  EXPECT_EQ(ResumeBGM(), 0);
  EXPECT_EQ(Streams().BgmWritePos, 6 * 5512);
  EXPECT_EQ(StopBGM(), kTrue);
  EXPECT_EQ(StopBGM(), kTrue);
  EXPECT_EQ(Streams().BgmState, kStopped);
  // Resuming goes on where the writing stopped.
  EXPECT_EQ(ResumeBGM(), kTrue);
  // Two pieces further than before, 44096 instead of 33072; a restart from the beginning would
  // show 33072 again.
  EXPECT_EQ(Streams().BgmWritePos, 8 * 5512);
  EXPECT_EQ(StopBGM(), kTrue);
  ASSERT_EQ(LoadScore("1:T120D1"), kTrue);
  EXPECT_EQ(ResumeBGM(), kTrue);
  EXPECT_EQ(Streams().BgmWritePos, 6 * 5512);
  // A score compiled while the music plays starts at once.
  Store(10);
  ASSERT_EQ(LoadScore("1:T120E1"), kTrue);
  EXPECT_TRUE(Streams().BgmRunning);
  EXPECT_EQ(Streams().BgmWritePos, 6 * 5512);
}

TEST_F(Exports, SlotsAndVolumesAreChecked) {
  ASSERT_EQ(Initialize(nullptr, 0), kTrue);
  EXPECT_EQ(PlaySound(64), 0);
  EXPECT_EQ(PlaySound(-1), 0);
  EXPECT_EQ(PlaySound(300), 0);
  EXPECT_EQ(StopSound(), kTrue);

  EXPECT_EQ(GetBGMVolume(), 0);
  // Out-of-range volumes are accepted and clamped to -10000..0: 500 reads back as 0 and -20000 as
  // -10000, while -1234 is kept.
  EXPECT_EQ(SetBGMVolume(500), kTrue);
  EXPECT_EQ(GetBGMVolume(), 0);
  EXPECT_EQ(SetBGMVolume(-20000), kTrue);
  EXPECT_EQ(GetBGMVolume(), -10000);
  EXPECT_EQ(SetSoundVolume(-1234), kTrue);
  EXPECT_EQ(GetSoundVolume(), -1234);
}

TEST_F(Exports, StoreIsForNonThreadedMode) {
  ASSERT_EQ(Initialize(nullptr, 1), kTrue);
  ASSERT_EQ(LoadScore("1:T120C1"), kTrue);
  // Asserted first, so that the 0 from Store cannot come from music that never started.
  ASSERT_EQ(PlayBGM(), kTrue);
  EXPECT_EQ(Store(3), 0);
}

}  // namespace
}  // namespace sonnik::testing
