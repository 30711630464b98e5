// A private Xvfb server for one test. It takes a display number no other X
// server on the machine uses (another user's, another test program's run at
// the same time) and ends with the object.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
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
// (null: this process's); `fd3`, when given, becomes the child's descriptor 3.
// 0 when it could not be started.
inline pid_t SpawnQuiet(std::vector<std::string> args, char** env = nullptr, int fd3 = -1) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  if (fd3 >= 0) posix_spawn_file_actions_adddup2(&actions, fd3, 3);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), env ? env : environ) != 0) pid = 0;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

class XvfbServer {
 public:
  // A 640×480 24-bit screen with `options` added; up once `probe` (a shell
  // command run with DISPLAY set to the server) succeeds, within 5 s.
  XvfbServer(const std::vector<std::string>& options, const std::string& probe) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    std::vector<std::string> args{"Xvfb", "-displayfd", "3", "-screen", "0", "640x480x24", "-nolisten", "tcp"};
    args.insert(args.end(), options.begin(), options.end());
    server_ = SpawnQuiet(args, nullptr, fds[1]);
    close(fds[1]);
    // The server writes its display number once it listens.
    std::string number;
    pollfd ready{fds[0], POLLIN, 0};
    char c = 0;
    while (server_ && poll(&ready, 1, 20000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) return;
    display_ = ":" + number;
    const std::string command = "DISPLAY=" + display_ + " " + probe + " >/dev/null 2>&1";
    for (int i = 0; i < 100 && !up_; ++i) {
      up_ = std::system(command.c_str()) == 0;
      if (!up_) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  ~XvfbServer() {
    if (server_) {
      kill(server_, SIGTERM);
      waitpid(server_, nullptr, 0);
    }
  }
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  bool Up() const { return up_; }
  // ":N", empty when the server did not start.
  const std::string& Display() const { return display_; }

 private:
  pid_t server_ = 0;
  std::string display_;
  bool up_ = false;
};

}  // namespace testsupport
