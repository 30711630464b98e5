// Whole-file reads and the safe replacement of a user's file: the new bytes go
// to a temporary file in the same folder that is then renamed over the old
// one, so a failed write never leaves half a file behind.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "fileio/regularfile.h"

namespace vn {

using fileio::FileRead;

// The largest text file the player reads whole: VarnelWin.ini and Sound.dat.
// Neither format has a fixed size and real ones are a few KiB; the limit
// leaves ample room and refuses an endless or enormous file at once.
inline constexpr std::size_t kTextFileLimit = 1 << 20;

// Every byte of the regular file `path` into `bytes` (emptied first).
// Missing: no such file; Failed: it is no regular file, cannot be read or is
// longer than `limit`.
inline FileRead ReadWholeFile(const std::string& path, std::string& bytes, std::size_t limit = kTextFileLimit) {
  return fileio::ReadWholeFile(path, bytes, limit);
}

// A file that could not be written; the old file, if any, is unchanged.
class FileWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Replaces the contents of `path` (creating it when missing) with `bytes`. An
// existing file keeps its permissions; a symbolic link keeps pointing at the
// file it named, which is the one replaced. Throws FileWriteError; the
// temporary file is gone on every failure.
void ReplaceFile(const std::string& path, std::string_view bytes);

// A write beyond the process's file-size limit (RLIMIT_FSIZE) ends the
// process with SIGXFSZ unless that signal is ignored; ignored, the write fails
// with EFBIG as one on a full disk fails, and ReplaceFile keeps the old file.
// The program calls this once at start-up, before anything is written.
void LetWritesFailAtFileSizeLimit();

}  // namespace vn
