// Things a damaged or hostile game folder can hold in place of a data file:
// a named pipe that nothing writes, a link to an endless device, a file far
// larger than its format. Readers must refuse each at once.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace testsupport {

// A named pipe at `path`, replacing whatever was there. A reader that opened
// it and blocks (waiting for a writer, or for data) is released after a
// while, so that a faulty reader fails its test instead of hanging it;
// ReaderWasStuck() then tells that this was needed.
class NamedPipe {
 public:
  explicit NamedPipe(std::string path) : path_(std::move(path)) {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
    if (mkfifo(path_.c_str(), 0644) != 0) throw std::runtime_error("mkfifo failed: " + path_);
    watchdog_ = std::thread([this] { Watch(); });
  }
  ~NamedPipe() { Finish(); }
  NamedPipe(const NamedPipe&) = delete;
  NamedPipe& operator=(const NamedPipe&) = delete;

  // Call once the reader has returned.
  void Finish() {
    {
      std::lock_guard lock(mutex_);
      finished_ = true;
    }
    wake_.notify_all();
    if (watchdog_.joinable()) watchdog_.join();
  }
  // True when a reader was still holding the pipe open after the grace time
  // and had to be released.
  bool ReaderWasStuck() {
    Finish();
    return stuck_;
  }

 private:
  void Watch() {
    std::unique_lock lock(mutex_);
    while (!finished_) {
      if (wake_.wait_for(lock, std::chrono::seconds(3), [this] { return finished_; })) return;
      // Opening the write end without blocking succeeds only while someone
      // has the read end open; closing it at once gives that reader its end
      // of file.
      const int fd = open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0) {
        stuck_ = true;
        close(fd);
      }
    }
  }

  std::string path_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool finished_ = false;
  bool stuck_ = false;
  std::thread watchdog_;
};

// A link at `path` to /dev/zero: endless bytes.
inline void LinkToEndlessDevice(const std::string& path) {
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
  std::filesystem::create_symlink("/dev/zero", path);
}

// A sparse file of `size` bytes at `path` (costs no disk space).
inline void WriteSparseFile(const std::string& path, std::uint64_t size) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0 || ftruncate(fd, static_cast<off_t>(size)) != 0) throw std::runtime_error("cannot write " + path);
  close(fd);
}

}  // namespace testsupport
