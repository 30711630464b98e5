/*
 * Wraps a stdio file so that failures to open, read, write or seek become exceptions; the
 * destructor ignores the result of fclose, so a late write error is reported only by Flush.
 */
#include "player/qfile.h"

#include <sys/stat.h>

namespace vn {

TQFile::TQFile(const std::string& path, const char* mode) : file_(std::fopen(path.c_str(), mode)) {
  if (!file_) throw CantOpen{};
  // A folder opens for reading on Linux; it is no data file.
  struct stat st {};
  if (fstat(fileno(file_), &st) != 0 || S_ISDIR(st.st_mode)) {
    // The destructor does not run for a constructor that throws.
    std::fclose(file_);
    throw CantOpen{};
  }
}

TQFile::~TQFile() { std::fclose(file_); }

// A file that ends early counts as a failure too.
void TQFile::Read(void* buffer, std::size_t n) {
  if (std::fread(buffer, 1, n, file_) != n) throw CantRead{};
}

void TQFile::Write(const void* buffer, std::size_t n) {
  if (std::fwrite(buffer, 1, n, file_) != n) throw CantWrite{};
}

void TQFile::Seek(long offset) {
  if (std::fseek(file_, offset, SEEK_SET) != 0) throw CantSeek{};
}

void TQFile::Flush() {
  if (std::fflush(file_) != 0) throw CantWrite{};
}

}  // namespace vn
