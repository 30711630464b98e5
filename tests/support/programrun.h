// The program itself as a player starts it, for tests that watch it on a
// private X server: a copy in a folder of its own (the settings and pictures it
// writes beside itself stay there), environment changes, an optional limit on
// the size of the files it writes, and its standard error kept through a pipe,
// which no such limit cuts short. Keys are held as a player holds them, long
// enough for a frame to see them.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "support/installed.h"
#include "support/rootxwd.h"
#include "support/tempfolder.h"

extern char** environ;

namespace testsupport {

// A copy of the built program and its two libraries.
class ProgramCopy {
 public:
  ProgramCopy() {
    for (const char* name : {"varnelwin", "libvarnelg.so", "libsonnik.so"}) {
      std::filesystem::copy_file(std::string(VARNEL_BIN_DIR) + "/" + name, folder_ / name);
    }
  }
  const std::string& Folder() const { return folder_.Path(); }  // with '/'
  std::string Program() const { return folder_ / "varnelwin"; }

 private:
  TempFolder folder_;
};

// This process's environment with `changes` made: "NAME=value" sets NAME,
// "NAME" alone removes it.
inline std::vector<std::string> EnvironmentWith(const std::vector<std::string>& changes) {
  auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    bool changed = false;
    for (const std::string& c : changes) changed = changed || nameOf(c) == nameOf(*e);
    if (!changed) env.emplace_back(*e);
  }
  for (const std::string& c : changes) {
    if (c.find('=') != std::string::npos) env.push_back(c);
  }
  return env;
}

// The variables that put the program on `display` with no sound device and
// no session D-Bus (none running and none to be found in `runtimeFolder`), as
// on a machine without a desktop session.
inline std::vector<std::string> OnDisplayWithoutSessionBus(const std::string& display, const std::string& runtimeFolder) {
  return {"DISPLAY=" + display, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy", "WAYLAND_DISPLAY",
          "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR=" + runtimeFolder};
}

class RunningProgram {
 public:
  // `args`: the program and its arguments; `env`: the whole environment;
  // `fileSizeLimit`: RLIMIT_FSIZE of the child (bytes), none when 0.
  RunningProgram(std::vector<std::string> args, std::vector<std::string> env, rlim_t fileSizeLimit = 0) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
      // Only calls that are safe between fork and exec.
      if (fileSizeLimit > 0) {
        const rlimit limit{fileSizeLimit, fileSizeLimit};
        setrlimit(RLIMIT_FSIZE, &limit);
      }
      const int null = open("/dev/null", O_RDWR);
      dup2(null, 0);
      dup2(null, 1);
      dup2(fds[1], 2);
      execve(argv[0], argv.data(), envp.data());
      _exit(127);
    }
    close(fds[1]);
    err_ = fds[0];
    fcntl(err_, F_SETFL, O_NONBLOCK);
  }
  ~RunningProgram() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (err_ >= 0) close(err_);
  }
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  bool Started() const { return pid_ > 0; }
  // False once it has ended (its end is then in Ended()).
  bool Running() {
    if (pid_ <= 0) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
    Record(status);
    return false;
  }
  // "exit N" or "signal NAME" once ended, else empty.
  const std::string& Ended() const { return end_; }
  // Everything it has written on standard error so far.
  const std::string& Said() {
    char buffer[4096];
    ssize_t n;
    while (err_ >= 0 && (n = read(err_, buffer, sizeof buffer)) > 0) said_.append(buffer, static_cast<std::size_t>(n));
    return said_;
  }
  // SIGTERM, as the window system sends when the window is closed; then
  // waits up to `limit` for the end and returns Ended() ("" when it runs on).
  const std::string& Close(std::chrono::seconds limit = std::chrono::seconds(30)) {
    if (pid_ > 0) kill(pid_, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (Running() && std::chrono::steady_clock::now() < deadline) {
      Said();  // a full pipe would hold it up
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    Said();
    return end_;
  }

 private:
  void Record(int status) {
    pid_ = 0;
    end_ = WIFEXITED(status) ? "exit " + std::to_string(WEXITSTATUS(status))
                             : std::string("signal ") + strsignal(WTERMSIG(status));
  }

  pid_t pid_ = 0;
  int err_ = -1;
  std::string said_;
  std::string end_;
};

// True when the root window of `display` shows any pixel that is not black.
inline bool ScreenShowsAnything(const std::string& display) {
  const RootXwd xwd = ReadRootXwd(display);
  return xwd.HasHeader() && xwd.data.find_first_not_of('\0', xwd.PixelsStart()) != std::string::npos;
}

// Waits until `program` shows anything on `display`; false when it ends or
// `limit` passes first.
inline bool WaitUntilShown(RunningProgram& program, const std::string& display, std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (program.Running() && std::chrono::steady_clock::now() < deadline) {
    program.Said();
    if (ScreenShowsAnything(display)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

// Holds `key` (an xdotool key name) in the program's window for 150 ms. With
// no window manager the window is given the focus first.
inline void HoldKey(const std::string& display, const std::string& key) {
  const std::string d = "DISPLAY=" + display + " ";
  std::system((d + "xdotool search --name 'Varnel7 for Windows' windowfocus >/dev/null 2>&1").c_str());
  std::system((d + "xdotool keydown " + key + " && sleep 0.15 && " + d + "xdotool keyup " + key).c_str());
}

}  // namespace testsupport
