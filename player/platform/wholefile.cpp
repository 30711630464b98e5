/*
 * Replaces a file by writing a temporary one beside it, syncing it and renaming it over the
 * target. From its creation to the rename the temporary file belongs to a guard object, so the
 * exception thrown by a failing step also closes and deletes it. The target itself is touched only
 * by the rename, after write, fsync and close have all succeeded.
 */
#include "player/platform/wholefile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "player/platform/sjis.h"

namespace vn {

namespace {

[[noreturn]] void Fail(const std::string& path, int error) {
  throw FileWriteError("Cannot create file " + PathToUtf8(path) + ": " + std::strerror(error));
}

// The file a write to `path` should replace: the target of a symbolic link.
std::string ResolveLink(const std::string& path) {
  std::error_code ec;
  // With an error code given, a missing path is simply no link and comes back unchanged.
  if (!std::filesystem::is_symlink(path, ec)) return path;
  const std::filesystem::path target = std::filesystem::canonical(path, ec);
  return ec ? path : target.string();
}

// Closes the descriptor and removes the temporary file unless released.
class TemporaryFile {
 public:
  TemporaryFile(std::string path, int fd) : path_(std::move(path)), fd_(fd) {}
  ~TemporaryFile() {
    if (fd_ >= 0) close(fd_);
    if (!path_.empty()) unlink(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  int Fd() const { return fd_; }
  const std::string& Path() const { return path_; }
  int Close() {
    // fd_ is cleared even when close fails, so the destructor cannot close a number that may by
    // then belong to another file.
    const int r = close(fd_);
    fd_ = -1;
    return r;
  }
  void Release() { path_.clear(); }

 private:
  std::string path_;
  int fd_;
};

// For "save/a.ini" the first name tried looks like "save/.a.ini.tmp-812-0". Staying in the
// target's folder keeps the rename within one directory. O_EXCL refuses a name already taken, and
// the counter then supplies another, up to 100 times.
TemporaryFile CreateTemporaryBeside(const std::string& target, mode_t mode) {
  static std::atomic<unsigned> counter{0};
  const std::size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string temp = folder + "." + name + ".tmp-" + std::to_string(getpid()) + "-" +
                             std::to_string(counter.fetch_add(1));
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0) return TemporaryFile(temp, fd);
    if (errno != EEXIST) Fail(target, errno);
  }
  Fail(target, EEXIST);
}

}  // namespace

void ReplaceFile(const std::string& path, std::string_view bytes) {
  const std::string target = ResolveLink(path);
  struct stat old;
  // A new file gets the usual mode less the umask, like any file the user creates.
  const mode_t mode = stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0666;
  TemporaryFile temp = CreateTemporaryBeside(target, mode);
  if (mode != 0666) fchmod(temp.Fd(), mode);  // open() applied the umask to the old mode

  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    // A write may take fewer bytes than asked, so the loop goes on from where it stopped.
    const ssize_t n = write(temp.Fd(), p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) Fail(target, n < 0 ? errno : EIO);
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  if (fsync(temp.Fd()) != 0) Fail(target, errno);
  if (temp.Close() != 0) Fail(target, errno);
  if (rename(temp.Path().c_str(), target.c_str()) != 0) Fail(target, errno);
  // The temporary name no longer exists after the rename, so the destructor must not unlink it.
  temp.Release();
}

void LetWritesFailAtFileSizeLimit() { signal(SIGXFSZ, SIG_IGN); }

}  // namespace vn
