// Whole-file reads and the safe replacement of a user's file: the new bytes go
// to a temporary file in the same folder that is then renamed over the old
// one, so a failed write never leaves half a file behind.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace vn {

enum class FileRead { Ok, Missing, Failed };

// Reads every byte of `path` into `bytes` (emptied first). Missing: no such
// file; Failed: it exists but cannot be read.
FileRead ReadWholeFile(const std::string& path, std::string& bytes);

// A file that could not be written; the old file, if any, is unchanged.
class FileWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Replaces the contents of `path` (creating it when missing) with `bytes`. An
// existing file keeps its permissions; a symbolic link keeps pointing at the
// file it named, which is the one replaced. Throws FileWriteError.
void ReplaceFile(const std::string& path, std::string_view bytes);

}  // namespace vn
