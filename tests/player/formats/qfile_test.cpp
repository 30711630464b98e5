/*
 * Runs TQFile against real paths in a temporary folder: files around the 16 bytes asked for, a
 * write that is read back, and things that are not regular files. A failed open surfaces from the
 * constructor as CantOpen, a short read from Read as CantRead.
 */
#include "player/formats/qfile.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/hostilefiles.h"
#include "support/tempfolder.h"

namespace vn {
namespace {

// Byte i holds i modulo 256, so the last byte of a buffer tells how far a read got.
void WriteBytes(const std::string& path, std::size_t n) {
  std::ofstream out(path, std::ios::binary);
  for (std::size_t i = 0; i < n; ++i) out.put(static_cast<char>(i));
}

TEST(TQFile, ReadsExactSizesAndRefusesShortFiles) {
  testsupport::TempFolder dir;
  WriteBytes(dir / "exact", 16);
  WriteBytes(dir / "short", 15);
  WriteBytes(dir / "long", 17);
  unsigned char buffer[16] = {};

  TQFile(dir / "exact", "rb").Read(buffer, 16);
  EXPECT_EQ(buffer[15], 15);
  TQFile(dir / "long", "rb").Read(buffer, 16);
  EXPECT_THROW(TQFile(dir / "short", "rb").Read(buffer, 16), TQFile::CantRead);
  EXPECT_THROW(TQFile(dir / "missing", "rb"), TQFile::CantOpen);
  EXPECT_THROW(TQFile(dir.Path(), "rb"), TQFile::CantOpen);  // a folder is no file
}

TEST(TQFile, WritesSeeksAndReadsBack) {
  testsupport::TempFolder dir;
  {
    // The inner scope ends this writer before the same path is opened for reading.
    TQFile f(dir / "out", "wb");
    f.Write("abcdef", 6);
    f.Flush();
  }
  TQFile f(dir / "out", "rb");
  f.Seek(4);
  char two[2];
  f.Read(two, 2);
  EXPECT_EQ(std::string(two, 2), "ef");
  // Bytes 4 and 5 were the last of six, so even one more is too many.
  EXPECT_THROW(f.Read(two, 1), TQFile::CantRead);
  EXPECT_THROW(TQFile(dir / "no/such/folder/out", "wb"), TQFile::CantOpen);
}

TEST(TQFile, OnlyRegularFilesOpenAndNothingBlocks) {
  testsupport::TempFolder dir;
  for (const char* mode : {"rb", "wb"}) {
    testsupport::NamedPipe pipe(dir / "pipe");
    EXPECT_THROW(TQFile(dir / "pipe", mode), TQFile::CantOpen) << mode;
    EXPECT_FALSE(pipe.ReaderWasStuck()) << mode;
  }
  testsupport::LinkToEndlessDevice(dir / "zero");
  EXPECT_THROW(TQFile(dir / "zero", "rb"), TQFile::CantOpen);
  EXPECT_THROW(TQFile("/dev/null", "wb"), TQFile::CantOpen);
  // A file far longer than its format is read no further than asked.
  testsupport::WriteSparseFile(dir / "huge", std::uint64_t{1} << 40);
  // Starts at 1, so the 0 expected below must have come from the file.
  unsigned char buffer[16] = {1};
  TQFile(dir / "huge", "rb").Read(buffer, sizeof buffer);
  EXPECT_EQ(buffer[0], 0);
}

}  // namespace
}  // namespace vn
