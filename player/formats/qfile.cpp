#include "player/formats/qfile.h"

#include <cstring>

#include "fileio/regularfile.h"

namespace vn {

namespace {

// Only regular files open, and never in a way that blocks: a folder, a device
// or a named pipe in place of a data file cannot be opened.
std::FILE* OpenDataFile(const std::string& path, const char* mode) {
  fileio::FileHandle file;
  fileio::FileRead opened = fileio::FileRead::Failed;
  if (std::strcmp(mode, "rb") == 0) {
    opened = fileio::OpenForReading(path, file);
  } else if (std::strcmp(mode, "wb") == 0) {
    opened = fileio::OpenForWriting(path, file);
  }
  if (opened != fileio::FileRead::Ok) throw TQFile::CantOpen{};
  std::FILE* stream = fdopen(file.Get(), mode);
  if (!stream) throw TQFile::CantOpen{};
  file.Release();
  return stream;
}

}  // namespace

TQFile::TQFile(const std::string& path, const char* mode) : file_(OpenDataFile(path, mode)) {}

TQFile::~TQFile() { std::fclose(file_); }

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
