// The program under a file-size limit (as `prlimit --fsize=100` sets it), on a
// private X server: a write beyond the limit fails like one on a full disk,
// so the game opens without its default settings file and a quick save that
// cannot be written is reported while the game goes on. Skipped where Xvfb,
// xwd or xdotool is not installed.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>

#include "support/programrun.h"
#include "support/tempfolder.h"
#include "support/xvfbserver.h"
#include "tools/demo/demogame.h"

namespace {

using namespace std::chrono_literals;
using testsupport::RunningProgram;

constexpr rlim_t kLimit = 100;  // below the settings file and a saved game

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The names in `folder` that none of `expected` has.
std::string UnexpectedFiles(const std::string& folder, const std::vector<std::string>& expected) {
  std::string names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (std::find(expected.begin(), expected.end(), name) == expected.end()) names += name + " ";
  }
  return names;
}

std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  return names;
}

class UnderFileSizeLimit : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "xwd", "xdotool"}) {
      if (!testsupport::Installed(tool)) GTEST_SKIP() << tool << " is not installed: the tests on a real X server are skipped";
    }
    server_ = std::make_unique<testsupport::XvfbServer>(std::vector<std::string>{"-br"}, "xdotool getmouselocation");
    ASSERT_TRUE(server_->Up()) << "Xvfb did not start";
    demo::WriteDemoGame(game_.Path());
  }

  std::unique_ptr<RunningProgram> Start() {
    auto program = std::make_unique<RunningProgram>(
        std::vector<std::string>{copy_.Program(), game_.Path()},
        testsupport::EnvironmentWith({"DISPLAY=" + Display(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy", "WAYLAND_DISPLAY"}),
        kLimit);
    EXPECT_TRUE(program->Started());
    return program;
  }
  const std::string& Display() const { return server_->Display(); }

  std::unique_ptr<testsupport::XvfbServer> server_;
  testsupport::ProgramCopy copy_;
  testsupport::TempFolder game_;
};

TEST_F(UnderFileSizeLimit, TheGameOpensWhenItsDefaultSettingsCannotBeWritten) {
  const std::vector<std::string> programFiles = FilesIn(copy_.Folder());
  auto program = Start();
  ASSERT_TRUE(testsupport::WaitUntilShown(*program, Display(), 60s))
      << "no title; the program " << (program->Ended().empty() ? "runs" : "ended: " + program->Ended()) << "\n"
      << program->Said();
  // The defaults were not written, not even in part, and nothing was left behind.
  EXPECT_EQ(UnexpectedFiles(copy_.Folder(), programFiles), "");
  EXPECT_EQ(program->Close(), "exit 0") << program->Said();
}

TEST_F(UnderFileSizeLimit, AQuickSaveThatCannotBeWrittenIsReportedAndTheGameGoesOn) {
  const std::string quickSave = game_ / "tmp.dat";
  const std::string old(300, 'o');
  std::ofstream(quickSave, std::ios::binary) << old;
  const std::vector<std::string> gameFiles = FilesIn(game_.Path());
  std::ofstream(copy_.Folder() + "VarnelWin.ini");  // settings to read: nothing is written at start-up

  auto program = Start();
  ASSERT_TRUE(testsupport::WaitUntilShown(*program, Display(), 60s)) << program->Ended() << "\n" << program->Said();
  // Through the title and the greeting to the map, where F5 saves; until the
  // program says what became of the save.
  const auto deadline = std::chrono::steady_clock::now() + 90s;
  while (program->Running() && program->Said().find("tmp.dat") == std::string::npos &&
         std::chrono::steady_clock::now() < deadline) {
    testsupport::HoldKey(Display(), "Return");
    std::this_thread::sleep_for(300ms);
    testsupport::HoldKey(Display(), "F5");
    std::this_thread::sleep_for(300ms);
  }
  ASSERT_TRUE(program->Running()) << "the program ended: " << program->Ended() << "\n" << program->Said();
  EXPECT_NE(program->Said().find("tmp.dat"), std::string::npos) << "no word of the failed save:\n" << program->Said();
  EXPECT_EQ(ReadAll(quickSave), old);
  EXPECT_EQ(UnexpectedFiles(game_.Path(), gameFiles), "");
  EXPECT_EQ(program->Close(), "exit 0") << program->Said();
}

}  // namespace
