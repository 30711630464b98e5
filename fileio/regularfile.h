// Opening and reading files that come from outside the program: game data,
// settings, scores. Only regular files are opened, and never in a way that can
// block: a named pipe, a device or a folder in place of a data file is refused
// at once. Whole-file reads stop at a limit the caller states, so an endless
// or enormous file costs neither memory nor time.
//
// Shared by the player and both libraries; it depends on nothing but the
// operating system.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vn::fileio {

// How an open or a read ended. Missing: no such file. Failed: it exists but is
// no regular file, cannot be read, or is larger than the reader's limit.
enum class FileRead { Ok, Missing, Failed };

// An open file descriptor, closed with the object.
class FileHandle {
 public:
  FileHandle() = default;
  explicit FileHandle(int fd) : fd_(fd) {}
  ~FileHandle();
  FileHandle(FileHandle&& other) noexcept : fd_(other.Release()) {}
  FileHandle& operator=(FileHandle&& other) noexcept;
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  int Get() const { return fd_; }
  // Hands the descriptor over; the object no longer closes it.
  int Release();

 private:
  int fd_ = -1;
};

// Opens the regular file `path` for reading.
FileRead OpenForReading(const std::string& path, FileHandle& file);
// Opens `path` for writing, created when missing and emptied otherwise; only a
// regular file or a new one is opened.
FileRead OpenForWriting(const std::string& path, FileHandle& file);

// Reads exactly `n` bytes at `offset`; false when the file is shorter or a
// read fails.
bool ReadAt(int fd, void* buffer, std::size_t n, std::uint64_t offset);

// Every byte of the regular file `path` into `bytes` (emptied first, and left
// empty on any failure). A file of more than `limit` bytes is Failed; it is
// never read past the limit.
FileRead ReadWholeFile(const std::string& path, std::string& bytes, std::size_t limit);
FileRead ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::size_t limit);

}  // namespace vn::fileio
