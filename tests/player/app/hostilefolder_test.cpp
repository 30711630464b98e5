// The program itself on a game folder where a data file is something no
// reader may wait on or read whole: start-up must go past it (or refuse it
// with its message) at once, and the program end when the window system asks.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>
#include <vector>

#include "support/hostilefiles.h"
#include "support/tempfolder.h"
#include "tools/demo/demogame.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Outcome {
  bool exited = false;
  int exitCode = -1;
  std::string said;  // standard error
};

// Tells when the program opens `name` in `folder`. A reader that blocks in
// open() on a pipe is seen only once it is released.
class OpenWatch {
 public:
  OpenWatch(const std::string& folder, std::string name)
      : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), name_(std::move(name)) {
    if (fd_ >= 0) inotify_add_watch(fd_, folder.c_str(), IN_OPEN);
  }
  ~OpenWatch() {
    if (fd_ >= 0) close(fd_);
  }
  OpenWatch(const OpenWatch&) = delete;
  OpenWatch& operator=(const OpenWatch&) = delete;

  // True once the file was opened; waits until `deadline` at most.
  bool Wait(Clock::time_point deadline) {
    alignas(inotify_event) char buffer[4096];
    while (!seen_ && fd_ >= 0 && Clock::now() < deadline) {
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, 50) <= 0) continue;
      const ssize_t n = read(fd_, buffer, sizeof buffer);
      for (ssize_t at = 0; at < n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        if (event->len > 0 && name_ == event->name) seen_ = true;
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    return seen_;
  }

 private:
  int fd_;
  std::string name_;
  bool seen_ = false;
};

// varnelwin on `folder` with no display, its standard error kept.
class RunningProgram {
 public:
  explicit RunningProgram(const std::string& folder) {
    const std::string program = std::string(VARNEL_BIN_DIR) + "/varnelwin";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>(folder.c_str()), nullptr};
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~RunningProgram() { Stop(); }
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  std::string Said() const { return ReadAll(errPath_); }
  // Waits until it has said `text` on standard error, or a generous while.
  void WaitUntilItSays(const std::string& text) const {
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (Said().find(text) == std::string::npos && Clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  // Sends SIGTERM, as the window system does when the window is closed.
  Outcome Stop() {
    Outcome outcome;
    if (pid_ <= 0) return outcome;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    outcome.exited = WIFEXITED(status);
    outcome.exitCode = outcome.exited ? WEXITSTATUS(status) : -1;
    outcome.said = Said();
    return outcome;
  }

 private:
  testsupport::TempFolder out_;
  std::string errPath_ = out_ / "stderr";
  pid_t pid_ = -1;
};

TEST(HostileGameFolder, AnEventFileThatIsAPipeOrEndlessIsRefusedAndTheProgramEndsWhenClosed) {
  testsupport::TempFolder games;
  demo::WriteDemoGame(games.Path());
  const std::string event = games / "Ivent00.dat";
  {
    testsupport::NamedPipe pipe(event);
    RunningProgram program(games.Path());
    program.WaitUntilItSays("を開けません");
    const Outcome o = program.Stop();
    EXPECT_FALSE(pipe.ReaderWasStuck()) << "start-up waited on the pipe";
    EXPECT_TRUE(o.exited && o.exitCode == 0) << o.said;
    EXPECT_NE(o.said.find("Ivent00.dat を開けません"), std::string::npos) << o.said;
  }
  for (const std::uint64_t huge : {std::uint64_t{0}, std::uint64_t{2} << 30}) {
    if (huge == 0) {
      testsupport::LinkToEndlessDevice(event);
    } else {
      std::filesystem::remove(event);
      testsupport::WriteSparseFile(event, huge);
    }
    RunningProgram program(games.Path());
    program.WaitUntilItSays("を開けません");
    const Outcome o = program.Stop();
    EXPECT_TRUE(o.exited && o.exitCode == 0) << huge << ": " << o.said;
    EXPECT_NE(o.said.find("Ivent00.dat を開けません"), std::string::npos) << huge << ": " << o.said;
  }
}

// Every other file start-up reads, replaced by a pipe: the game opens without
// it and waits on nothing. All cases run at once to keep the test short.
TEST(HostileGameFolder, StartUpWaitsOnNoPipeInPlaceOfAGameFile) {
  const char* const names[] = {"Chr00.dat", "Map00.dat", "MapChip.dat", "EnemyMap.dat", "Sound.dat"};
  std::vector<std::thread> cases;
  for (const char* name : names) {
    cases.emplace_back([name] {
      testsupport::TempFolder games;
      demo::WriteDemoGame(games.Path());
      testsupport::NamedPipe pipe(games / name);
      OpenWatch watch(games.Path(), name);
      RunningProgram program(games.Path());
      const bool opened = watch.Wait(Clock::now() + std::chrono::seconds(30));
      // Longer than the pipe's grace time, so that a reader blocked in a
      // read after a successful open is found too.
      std::this_thread::sleep_for(std::chrono::milliseconds(3500));
      const Outcome o = program.Stop();
      EXPECT_TRUE(opened) << name << " was never opened";
      EXPECT_FALSE(pipe.ReaderWasStuck()) << name << ": start-up waited on the pipe";
      EXPECT_TRUE(o.exited && o.exitCode == 0) << name << ": " << o.said;
    });
  }
  for (std::thread& t : cases) t.join();
}

}  // namespace
