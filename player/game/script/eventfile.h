// The event-script files Ivent00.dat .. Ivent15.dat: a run of records, each an
// instruction byte and its operands, where every page record (0xFF) starts the
// next page of an event and every four page records make one event.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "player/formats/gamefiles.h"
#include "player/game/world/event.h"

namespace vn {

// A file that cannot be read. The message shows the path.
class EFOpenError : public std::runtime_error {
 public:
  explicit EFOpenError(const std::string& path);
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// A byte that starts no record. The message: "未知の命令", then the file name, the address and the
// byte in hexadecimal, one a line.
class EUnknownInstruction : public std::runtime_error {
 public:
  EUnknownInstruction(const std::string& path, std::size_t address, std::uint8_t instruction);
  const std::string& Path() const { return path_; }
  std::size_t Address() const { return address_; }
  std::uint8_t Instruction() const { return instruction_; }

 private:
  std::string path_;
  std::size_t address_;
  std::uint8_t instruction_;
};

// The whole file; throws EFOpenError when it is missing, no regular file,
// unreadable or longer than kEventFileLimit.
std::vector<std::uint8_t> ReadEventFile(const std::string& path);

// "Ivent" + nn in two digits + ".dat".
std::string EventFileName(int n);

// Reads and indexes one event file into `buffer`: its events replace those of
// an earlier load. A file that cannot be read throws EFOpenError and leaves the
// buffer as it was; a bad record throws EUnknownInstruction and leaves the
// buffer empty. The last four bytes of the file are not examined. A last
// record that runs past the end of the file is cut there (see the reader).
void LoadEventFile(TVnEventBuffer& buffer, const std::string& path);

// LoadEventFile of Ivent00.dat .. Ivent15.dat of `folder` into the sixteen buffers.
void LoadEventFiles(const std::string& folder, TVnEventBuffers& buffers);

}  // namespace vn
