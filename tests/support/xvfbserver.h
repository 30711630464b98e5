// A private Xvfb server for one test, on the display every X-server test
// shares: a lock file keeps one test at a time on it, also across test
// programs run at once. The server ends, and the lock is let go, with the
// object.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace testsupport {

// Starts `args` with its output thrown away; `env` is the whole environment
// (null: this process's). 0 when it could not be started.
inline pid_t SpawnQuiet(std::vector<std::string> args, char** env = nullptr) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), env ? env : environ) != 0) pid = 0;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

class XvfbServer {
 public:
  static constexpr const char* kDisplay = ":17";

  // A 640×480 24-bit screen with `options` added; up once `probe` (a shell
  // command run with DISPLAY set to the server) succeeds, within 5 s.
  XvfbServer(const std::vector<std::string>& options, const std::string& probe) {
    lock_ = open((std::string("/tmp/varnel-xvfb") + (kDisplay + 1) + ".lock").c_str(), O_CREAT | O_RDWR, 0666);
    if (lock_ < 0 || flock(lock_, LOCK_EX) != 0) return;
    std::vector<std::string> args{"Xvfb", kDisplay, "-screen", "0", "640x480x24", "-nolisten", "tcp"};
    args.insert(args.end(), options.begin(), options.end());
    server_ = SpawnQuiet(args);
    if (!server_) return;
    const std::string command = "DISPLAY=" + std::string(kDisplay) + " " + probe + " >/dev/null 2>&1";
    for (int i = 0; i < 100 && !up_; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      up_ = std::system(command.c_str()) == 0;
    }
  }
  ~XvfbServer() {
    if (server_) {
      kill(server_, SIGTERM);
      waitpid(server_, nullptr, 0);
    }
    if (lock_ >= 0) close(lock_);
  }
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  bool Up() const { return up_; }

 private:
  int lock_ = -1;
  pid_t server_ = 0;
  bool up_ = false;
};

}  // namespace testsupport
