// An open regular file for reading, closed with the object.
#pragma once

#include <cstddef>
#include <cstdint>

#include "fileio/regularfile.h"

namespace vg {

class ReadOnlyFile {
 public:
  // Opens `path` for reading, never blocking. Anything that is not a regular
  // file (a folder, a device, a named pipe) counts as missing: IsOpen() is
  // false.
  explicit ReadOnlyFile(const char* path);

  bool IsOpen() const { return file_.IsOpen(); }
  std::uint64_t Size() const { return size_; }

  // Reads exactly `n` bytes from the start of the file; false when the file
  // is shorter or a read fails. Only the bytes a format needs are ever read,
  // however long the file.
  bool ReadPrefix(std::uint8_t* buffer, std::size_t n);

 private:
  vn::fileio::FileHandle file_;
  std::uint64_t size_ = 0;
};

// The size of the regular file `path`; false when there is none.
bool RegularFileSize(const char* path, std::uint64_t& size);

}  // namespace vg
