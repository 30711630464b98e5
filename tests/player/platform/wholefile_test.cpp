#include "player/platform/wholefile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/tempfolder.h"

namespace vn {
namespace {

std::string Contents(const std::string& path) {
  std::string bytes;
  EXPECT_EQ(ReadWholeFile(path, bytes), FileRead::Ok);
  return bytes;
}

TEST(WholeFile, ReadStates) {
  testsupport::TempFolder folder;
  std::string bytes = "stale";
  EXPECT_EQ(ReadWholeFile(folder / "missing", bytes), FileRead::Missing);
  EXPECT_TRUE(bytes.empty());
  std::filesystem::create_directory(folder / "dir");
  EXPECT_EQ(ReadWholeFile(folder / "dir", bytes), FileRead::Failed);
  std::ofstream(folder / "file", std::ios::binary) << std::string("a\0b\r\n", 5);
  EXPECT_EQ(Contents(folder / "file"), std::string("a\0b\r\n", 5));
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
  EXPECT_EQ(st.st_mode & 07777, 0640u);

  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 2);
}

TEST(WholeFile, FailedReplaceLeavesTheOldFile) {
  testsupport::TempFolder folder;
  const std::string target = folder / "settings.ini";
  ReplaceFile(target, "kept");
  if (geteuid() != 0) {  // root writes into read-only folders
    chmod(folder.Path().c_str(), 0500);
    EXPECT_THROW(ReplaceFile(target, "lost"), FileWriteError);
    chmod(folder.Path().c_str(), 0700);
    EXPECT_EQ(Contents(target), "kept");
  }
  std::filesystem::create_directory(folder / "dir");
  EXPECT_THROW(ReplaceFile(folder / "dir", "x"), FileWriteError);
  EXPECT_THROW(ReplaceFile(folder / "no/such/file", "x"), FileWriteError);
}

}  // namespace
}  // namespace vn
