// Runs the program itself on a few game folders with no display.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "support/programrun.h"
#include "support/tempfolder.h"

namespace {

// The exit code stays -1 when the program could not be started or was ended by a signal, so a test
// that expects 0 or 1 fails in both cases.
struct Outcome {
  int exitCode = -1;
  std::string errorText;
};

// Starts varnelwin with `folder` and the given environment changes; when
// `closeWhenSaid` is given, sends the window system's quit (SIGTERM) once the
// program has written that text on standard error (so it is up and running).
Outcome RunProgram(const std::string& folder, const std::vector<std::string>& env,
                   const std::string& closeWhenSaid = {}) {
  testsupport::TempFolder out;
  const std::string errPath = out / "stderr";
  const std::string program = std::string(VARNEL_BIN_DIR) + "/varnelwin";

  // The pointers in envp lead into these strings, so envStrings must stay alive and unchanged
  // until the spawn call has returned.
  std::vector<std::string> envStrings = testsupport::EnvironmentWith(env);
  std::vector<char*> envp;
  for (std::string& s : envStrings) envp.push_back(s.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Descriptor 2 of the child goes to a file rather than a pipe, so the child cannot block on a
  // full pipe while this function waits for it.
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>(folder.c_str()), nullptr};
  pid_t pid = 0;
  Outcome outcome;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) return outcome;
  posix_spawn_file_actions_destroy(&actions);
  if (!closeWhenSaid.empty()) {
    // The limit ends the wait, not the run: after 60 seconds SIGTERM is sent all the same, and the
    // caller's checks on the text decide.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
      // The file is opened anew and read from its start on each pass, so a text that was half
      // written at one look is found whole at a later one. A file that does not exist yet reads as
      // empty.
      std::ifstream in(errPath);
      const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (said.find(closeWhenSaid) != std::string::npos || std::chrono::steady_clock::now() > deadline) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGTERM);
  }
  int status = 0;
  // This wait has no limit of its own. Without closeWhenSaid no signal is sent, so the program has
  // to end by itself, as it does when it refuses a folder.
  waitpid(pid, &status, 0);
  if (WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
  std::ifstream in(errPath);
  outcome.errorText.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return outcome;
}

// The first folder holds just DAT_RPG and the second is not created at all. Both runs must end by
// themselves with code 1, and the message tells the two refusals apart.
TEST(Program, RefusesFoldersWithTheirMessages) {
  testsupport::TempFolder games;
  std::filesystem::create_directories(games / "v2/DAT_RPG");
  Outcome v2 = RunProgram(games / "v2", {"SDL_VIDEODRIVER=dummy"});
  EXPECT_EQ(v2.exitCode, 1);
  EXPECT_NE(v2.errorText.find("Varnel7Ⅱ用のデータです"), std::string::npos) << v2.errorText;

  Outcome none = RunProgram(games / "empty", {"SDL_VIDEODRIVER=dummy"});
  EXPECT_EQ(none.exitCode, 1);
  EXPECT_NE(none.errorText.find("Varnel7用データが見つかりません"), std::string::npos) << none.errorText;
}

TEST(Program, NoDisplayAtAll) {
  testsupport::TempFolder games;
  Outcome o = RunProgram(games.Path(), {"SDL_VIDEODRIVER=x11", "DISPLAY", "WAYLAND_DISPLAY"});
  EXPECT_EQ(o.exitCode, 1);
  EXPECT_NE(o.errorText.find("本ソフトの動作にはDirectX5.0以上が必要です。"), std::string::npos) << o.errorText;
}

TEST(Program, AGameFolderWithMissingFilesIsReportedAndTheProgramRunsUntilClosed) {
  testsupport::TempFolder games;
  std::ofstream(games / "OpnTitle.dat") << std::string(128000, '\0');
  // Naming Magic.dat as the text to wait for delays the SIGTERM until the missing file has been
  // reported. Exit code 0 then shows an orderly close, since a death by the signal would leave -1.
  Outcome o = RunProgram(games.Path(), {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"}, "Magic.dat");
  EXPECT_EQ(o.exitCode, 0) << o.errorText;
  EXPECT_NE(o.errorText.find("を開けません"), std::string::npos) << o.errorText;
}

}  // namespace
