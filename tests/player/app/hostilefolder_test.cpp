// The program itself on a game folder where a data file is something no
// reader may wait on: it must refuse the file with its message at once, and
// end when the window system asks it to.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include "support/hostilefiles.h"
#include "support/tempfolder.h"
#include "tools/demo/demogame.h"

extern char** environ;

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Outcome {
  bool exited = false;
  int exitCode = -1;
  std::string said;  // standard error
};

// Runs varnelwin on `folder` with no display; once it has said `text` on
// standard error (or after a generous while) it is sent SIGTERM, as the
// window system does when the window is closed.
Outcome RunUntilItSays(const std::string& folder, const std::string& text) {
  testsupport::TempFolder out;
  const std::string errPath = out / "stderr";
  const std::string program = std::string(VARNEL_BIN_DIR) + "/varnelwin";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>(folder.c_str()), nullptr};
  pid_t pid = 0;
  Outcome outcome;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return outcome;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (ReadAll(errPath).find(text) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  outcome.exited = WIFEXITED(status);
  outcome.exitCode = outcome.exited ? WEXITSTATUS(status) : -1;
  outcome.said = ReadAll(errPath);
  return outcome;
}

TEST(HostileGameFolder, AnEventFileThatIsAPipeOrEndlessIsRefusedAndTheProgramEndsWhenClosed) {
  testsupport::TempFolder games;
  demo::WriteDemoGame(games.Path());
  const std::string event = games / "Ivent00.dat";
  {
    testsupport::NamedPipe pipe(event);
    const Outcome o = RunUntilItSays(games.Path(), "を開けません");
    EXPECT_FALSE(pipe.ReaderWasStuck()) << "start-up waited on the pipe";
    EXPECT_TRUE(o.exited && o.exitCode == 0) << o.said;
    EXPECT_NE(o.said.find("Ivent00.dat を開けません"), std::string::npos) << o.said;
  }
  testsupport::LinkToEndlessDevice(event);
  const Outcome o = RunUntilItSays(games.Path(), "を開けません");
  EXPECT_TRUE(o.exited && o.exitCode == 0) << o.said;
  EXPECT_NE(o.said.find("Ivent00.dat を開けません"), std::string::npos) << o.said;
}

}  // namespace
