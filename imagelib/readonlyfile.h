// An open regular file for reading, closed with the object.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vg {

class ReadOnlyFile {
 public:
  // Opens `path` for reading. Anything that is not a regular file (a folder, a
  // device) counts as missing: IsOpen() is false.
  explicit ReadOnlyFile(const char* path);
  ~ReadOnlyFile();
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  std::uint64_t Size() const { return size_; }

  // Reads exactly `n` bytes from the start of the file; false when the file
  // is shorter or a read fails.
  bool ReadPrefix(std::uint8_t* buffer, std::size_t n);

 private:
  int fd_ = -1;
  std::uint64_t size_ = 0;
};

// The size of the regular file `path`; false when there is none.
bool RegularFileSize(const char* path, std::uint64_t& size);

}  // namespace vg
