/*
 * Keeps one open handle whose size is taken once at opening, and offers a separate size query that
 * looks at a path without opening it.
 */
#include "imagelib/readonlyfile.h"

#include <sys/stat.h>

namespace vg {

ReadOnlyFile::ReadOnlyFile(const char* path) {
  if (vn::fileio::OpenForReading(path, file_) != vn::fileio::FileRead::Ok) return;
  struct stat st {};
  if (fstat(file_.Get(), &st) != 0) {
    // Dropping the handle makes IsOpen() false and leaves Size() at 0.
    file_ = vn::fileio::FileHandle();
    return;
  }
  size_ = static_cast<std::uint64_t>(st.st_size);
}

bool ReadOnlyFile::ReadPrefix(std::uint8_t* buffer, std::size_t n) {
  return file_.IsOpen() && vn::fileio::ReadAt(file_.Get(), buffer, n, 0);
}

bool RegularFileSize(const char* path, std::uint64_t& size) {
  struct stat st {};
  if (stat(path, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  size = static_cast<std::uint64_t>(st.st_size);
  return true;
}

}  // namespace vg
