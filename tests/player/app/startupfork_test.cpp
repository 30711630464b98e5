// SDL's start-up may fork: without a session D-Bus, libdbus forks to start
// one. A child forked while another thread of the program holds a lock (the
// allocator's, in the sanitizer build) can wait on it for ever, and the start
// with it. The start-up is traced with strace on a private X server: whenever
// the program forks, it has no other thread. Skipped where strace, Xvfb, xwd
// or xdotool is missing, or nothing forks at start-up on this machine.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/programrun.h"
#include "support/tempfolder.h"
#include "support/xvfbserver.h"
#include "tools/demo/demogame.h"

namespace {

using namespace std::chrono_literals;

// Reads `strace -f -q -e trace=clone,clone3,fork,vfork` output: the threads
// of each process as they come and go, and each fork with the threads its
// process had at that moment.
class ForkWatch {
 public:
  explicit ForkWatch(const std::string& trace) {
    std::istringstream lines(trace);
    std::string line;
    while (std::getline(lines, line)) Read(line);
  }
  int Forks() const { return forks_; }
  // One line per fork made while the forking process had other threads.
  const std::string& ForksBesideThreads() const { return problems_; }

 private:
  void Read(const std::string& line) {
    std::istringstream in(line);
    int pid = 0;
    if (!(in >> pid)) return;
    const std::string rest = line.substr(line.find(' ') + 1);
    if (!groupOf_.contains(pid)) groupOf_[pid] = pid;  // the traced program, or a child it forked
    if (rest.rfind("+++", 0) == 0) {
      threads_[groupOf_[pid]].erase(pid);
      return;
    }
    // A call split around another process's lines: the flags are in its first half.
    std::string call = rest;
    if (rest.find("<unfinished ...>") != std::string::npos) {
      pending_[pid] = rest;
      return;
    }
    if (rest.rfind("<...", 0) == 0) {
      call = pending_[pid] + rest;
      pending_.erase(pid);
    }
    const auto equals = call.rfind(") = ");
    if (equals == std::string::npos) return;
    const int created = std::atoi(call.c_str() + equals + 4);
    if (created <= 0) return;
    const int group = groupOf_[pid];
    if (call.find("CLONE_THREAD") != std::string::npos) {
      groupOf_[created] = group;
      threads_[group].insert(created);
      return;
    }
    if (call.find("CLONE_VFORK") != std::string::npos || call.rfind("vfork(", 0) == 0) return;  // it only execs
    ++forks_;
    const std::set<int>& others = threads_[group];
    if (others.size() > (others.contains(pid) ? 1u : 0u)) {
      problems_ += "process " + std::to_string(pid) + " forked " + std::to_string(created) + " beside " +
                   std::to_string(others.size()) + " other thread(s)\n";
    }
  }

  std::map<int, int> groupOf_;
  std::map<int, std::set<int>> threads_;  // by group: the threads other than its first
  std::map<int, std::string> pending_;
  int forks_ = 0;
  std::string problems_;
};

TEST(StartUp, NoOtherThreadRunsWhenTheProgramForks) {
  for (const char* tool : {"strace", "Xvfb", "xwd", "xdotool"}) {
    if (!testsupport::Installed(tool)) GTEST_SKIP() << tool << " is not installed: the start-up is not traced";
  }
  testsupport::XvfbServer server({"-br"}, "xdotool getmouselocation");
  ASSERT_TRUE(server.Up()) << "Xvfb did not start";
  testsupport::TempFolder game, runtime, out, launcher;
  demo::WriteDemoGame(game.Path());
  // A dbus-launch that finds no bus: without one on the PATH the program does
  // not let libdbus fork to look.
  std::ofstream(launcher / "dbus-launch") << "#!/bin/sh\nexit 1\n";
  chmod((launcher / "dbus-launch").c_str(), 0755);
  const char* path = std::getenv("PATH");
  std::vector<std::string> env = testsupport::OnDisplayWithoutSessionBus(server.Display(), runtime.Path());
  env.push_back("PATH=" + launcher.Path() + ":" + (path ? path : "/usr/bin:/bin"));
  testsupport::ProgramCopy copy;
  const std::string trace = out / "trace";
  testsupport::RunningProgram program(
      {"/usr/bin/env", "strace", "-f", "-q", "-e", "trace=clone,clone3,fork,vfork", "-e", "signal=none", "-o", trace,
       copy.Program(), game.Path()},
      testsupport::EnvironmentWith(env));
  const bool shown = testsupport::WaitUntilShown(program, server.Display(), 90s);
  if (!shown && program.Said().find("ptrace") != std::string::npos) GTEST_SKIP() << "strace may not trace here";
  ASSERT_TRUE(shown) << program.Ended() << "\n" << program.Said();

  std::ifstream in(trace);
  const std::string traced((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Closed as a player closes it: SIGTERM to the program, which strace then follows out.
  const int tracedProgram = std::atoi(traced.c_str());
  if (tracedProgram > 0) kill(tracedProgram, SIGTERM);
  program.Close();
  const ForkWatch watch(traced);
  if (watch.Forks() == 0) GTEST_SKIP() << "nothing forked at start-up on this machine: nothing to check";
  EXPECT_EQ(watch.ForksBesideThreads(), "");
}

}  // namespace
