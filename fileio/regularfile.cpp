#include "fileio/regularfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace vn::fileio {

namespace {

// O_NONBLOCK makes open() return at once on a named pipe without a writer
// (or reader); the file type is checked on the open descriptor, so nothing can
// be swapped in between the check and the use.
FileRead OpenRegular(const std::string& path, int flags, FileHandle& file) {
  file = FileHandle();
  const int fd = open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) return errno == ENOENT ? FileRead::Missing : FileRead::Failed;
  FileHandle opened(fd);
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return FileRead::Failed;
  const int status = fcntl(fd, F_GETFL);
  if (status < 0 || fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) return FileRead::Failed;
  file = std::move(opened);
  return FileRead::Ok;
}

template <typename Bytes>
FileRead ReadWhole(const std::string& path, Bytes& bytes, std::size_t limit) {
  bytes.clear();
  FileHandle file;
  const FileRead opened = OpenForReading(path, file);
  if (opened != FileRead::Ok) return opened;
  struct stat st {};
  if (fstat(file.Get(), &st) == 0 && st.st_size > 0) {
    bytes.reserve(std::min(static_cast<std::size_t>(st.st_size), limit));
  }
  // The size is not trusted (a file may grow, or report 0 like those of
  // /proc): reading goes on to the end, and one byte past the limit fails it.
  char block[65536];
  for (;;) {
    const std::size_t room = limit - bytes.size() + 1;
    const ssize_t got = read(file.Get(), block, std::min(sizeof block, room));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 || bytes.size() + static_cast<std::size_t>(got) > limit) {
      bytes.clear();
      return FileRead::Failed;
    }
    if (got == 0) return FileRead::Ok;
    bytes.insert(bytes.end(), block, block + got);
  }
}

}  // namespace

FileHandle::~FileHandle() {
  if (fd_ >= 0) close(fd_);
}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    fd_ = other.Release();
  }
  return *this;
}

int FileHandle::Release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

FileRead OpenForReading(const std::string& path, FileHandle& file) { return OpenRegular(path, O_RDONLY, file); }

FileRead OpenForWriting(const std::string& path, FileHandle& file) {
  // Not O_TRUNC at open: a device must not be emptied before it is refused.
  const FileRead opened = OpenRegular(path, O_WRONLY | O_CREAT, file);
  if (opened == FileRead::Ok && ftruncate(file.Get(), 0) != 0) {
    file = FileHandle();
    return FileRead::Failed;
  }
  return opened;
}

bool ReadAt(int fd, void* buffer, std::size_t n, std::uint64_t offset) {
  auto* p = static_cast<char*>(buffer);
  std::size_t done = 0;
  while (done < n) {
    const ssize_t got = pread(fd, p + done, n - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    done += static_cast<std::size_t>(got);
  }
  return true;
}

FileRead ReadWholeFile(const std::string& path, std::string& bytes, std::size_t limit) {
  return ReadWhole(path, bytes, limit);
}

FileRead ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::size_t limit) {
  return ReadWhole(path, bytes, limit);
}

}  // namespace vn::fileio
