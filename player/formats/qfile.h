// The file wrapper of the fixed-size data-file readers and writers: every
// failure is an exception, and a short file counts as a failed read.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace vn {

class TQFile {
 public:
  struct CantOpen {};
  struct CantRead {};
  struct CantWrite {};
  struct CantSeek {};

  // mode "rb" reads, "wb" writes; throws CantOpen, also for anything that is
  // not a regular file. Reads take only the bytes asked for, so a file longer
  // than its format is read no further.
  TQFile(const std::string& path, const char* mode);
  ~TQFile();
  TQFile(const TQFile&) = delete;
  TQFile& operator=(const TQFile&) = delete;

  void Read(void* buffer, std::size_t n);         // exactly n bytes, else CantRead
  void Write(const void* buffer, std::size_t n);  // exactly n bytes, else CantWrite
  void Seek(long offset);                         // from the start, else CantSeek
  void Flush();                                   // written bytes reach the file, else CantWrite

 private:
  std::FILE* file_;
};

}  // namespace vn
