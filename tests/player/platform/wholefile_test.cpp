/*
 * Checks reading a whole file into memory and replacing a file's contents, against real files in a
 * temporary folder. The read tests tell a missing path from one that exists but can't be read as a
 * regular file within the limit, and expect the output emptied on failure. The replace tests read
 * the target back and count the folder's entries, so a leftover temporary file shows up as one too
 * many.
 */
#include "player/platform/wholefile.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/hostilefiles.h"
#include "support/tempfolder.h"

namespace vn {
namespace {

// A failed read is recorded without ending the test, and the caller then compares whatever the
// buffer holds.
std::string Contents(const std::string& path) {
  std::string bytes;
  EXPECT_EQ(ReadWholeFile(path, bytes), FileRead::Ok);
  return bytes;
}

TEST(WholeFile, ReadStates) {
  testsupport::TempFolder folder;
  // Filled beforehand so that the emptiness check proves a failed read clears old contents.
  std::string bytes = "stale";
  EXPECT_EQ(ReadWholeFile(folder / "missing", bytes), FileRead::Missing);
  EXPECT_TRUE(bytes.empty());
  std::filesystem::create_directory(folder / "dir");
  EXPECT_EQ(ReadWholeFile(folder / "dir", bytes), FileRead::Failed);
  // The explicit length 5 keeps the bytes after the embedded NUL; the temporary stream closes at
  // the end of the statement, so the data is written before the read.
  std::ofstream(folder / "file", std::ios::binary) << std::string("a\0b\r\n", 5);
  EXPECT_EQ(Contents(folder / "file"), std::string("a\0b\r\n", 5));
  EXPECT_EQ(ReadWholeFile(folder / "file/below", bytes), FileRead::Failed);
}

TEST(WholeFile, OnlyRegularFilesWithinTheLimitAreRead) {
  testsupport::TempFolder folder;
  std::string bytes = "stale";
  {
    testsupport::NamedPipe pipe(folder / "pipe");
    EXPECT_EQ(ReadWholeFile(folder / "pipe", bytes), FileRead::Failed);
    EXPECT_FALSE(pipe.ReaderWasStuck());
  }
  testsupport::LinkToEndlessDevice(folder / "zero");
  EXPECT_EQ(ReadWholeFile(folder / "zero", bytes), FileRead::Failed);

  testsupport::WriteSparseFile(folder / "huge", kTextFileLimit + 1);
  EXPECT_EQ(ReadWholeFile(folder / "huge", bytes), FileRead::Failed);
  EXPECT_TRUE(bytes.empty());
  testsupport::WriteSparseFile(folder / "full", 100);
  // The limit is inclusive: 100 bytes pass with a limit of 100 and fail with 99.
  EXPECT_EQ(ReadWholeFile(folder / "full", bytes, 100), FileRead::Ok);
  EXPECT_EQ(bytes, std::string(100, '\0'));
  EXPECT_EQ(ReadWholeFile(folder / "full", bytes, 99), FileRead::Failed);
  EXPECT_TRUE(bytes.empty());

  // A file whose size says nothing of its contents is read to its end.
  std::vector<std::uint8_t> status;
  EXPECT_EQ(fileio::ReadWholeFile("/proc/self/status", status, kTextFileLimit), FileRead::Ok);
  EXPECT_FALSE(status.empty());
}

TEST(WholeFile, ReplaceKeepsModeAndLinksAndLeavesNoTemporaryFile) {
  testsupport::TempFolder folder;
  const std::string target = folder / "settings.ini";
  ReplaceFile(target, "first");
  EXPECT_EQ(Contents(target), "first");

  chmod(target.c_str(), 0640);
  std::filesystem::create_symlink(target, folder / "link.ini");
  ReplaceFile(folder / "link.ini", "second");
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.ini"));
  EXPECT_EQ(Contents(target), "second");
  struct stat st;
  ASSERT_EQ(stat(target.c_str(), &st), 0);
  // The mask drops the file type bits and keeps the permission, setuid, setgid and sticky bits.
  EXPECT_EQ(st.st_mode & 07777, 0640u);

  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    (void)entry;
    ++files;
  }
  // The target and the link; directory_iterator skips the dot entries.
  EXPECT_EQ(files, 2);
}

// Makes every write past `bytes` of a file fail (EFBIG) while it lives; a
// file-size limit binds root as well as any other user.
class FileSizeLimit {
 public:
  // SIGXFSZ would by default kill the process, so it is ignored before the limit drops. Only the
  // soft limit changes; keeping the hard one lets the destructor raise it again without
  // privileges.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    old_handler_ = signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, old_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, old_handler_);
  }

 private:
  rlimit old_{};
  sighandler_t old_handler_;
};

TEST(WholeFile, FailedReplaceLeavesTheOldFile) {
  testsupport::TempFolder folder;
  const std::string target = folder / "settings.ini";
  ReplaceFile(target, "kept");
  {
    const FileSizeLimit limit(2);
    EXPECT_THROW(ReplaceFile(target, "longer than the limit"), FileWriteError);
  }
  EXPECT_EQ(Contents(target), "kept");
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 1) << "the temporary file is left behind";

  std::filesystem::create_directory(folder / "dir");
  // Three targets that can't be written: a directory, a path whose parent folders don't exist, and
  // one below a regular file.
  EXPECT_THROW(ReplaceFile(folder / "dir", "x"), FileWriteError);
  EXPECT_THROW(ReplaceFile(folder / "no/such/file", "x"), FileWriteError);
  EXPECT_THROW(ReplaceFile(folder / "settings.ini/below", "x"), FileWriteError);
  EXPECT_EQ(Contents(target), "kept");
}

}  // namespace
}  // namespace vn
