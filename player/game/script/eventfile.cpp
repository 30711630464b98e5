#include "player/game/script/eventfile.h"

#include <algorithm>
#include <memory>

#include "fileio/regularfile.h"
#include "player/common/helpers.h"
#include "player/formats/instructionlength.h"
#include "player/platform/gamefile.h"
#include "player/platform/sjis.h"

namespace vn {

namespace {

std::string Hex(std::size_t value, int digits) {
  char text[32];
  std::snprintf(text, sizeof text, "%0*zX", digits, value);
  return text;
}

}  // namespace

EFOpenError::EFOpenError(const std::string& path)
    : std::runtime_error("ファイル " + PathToUtf8(path) + " を開けません"), path_(path) {}

EUnknownInstruction::EUnknownInstruction(const std::string& path, std::size_t address, std::uint8_t instruction)
    : std::runtime_error("未知の命令\nファイル名=" + PathToUtf8(path) + "\nアドレス=0x" + Hex(address, 4) +
                         "\n命令=0x" + Hex(instruction, 2)),
      path_(path),
      address_(address),
      instruction_(instruction) {}

std::vector<std::uint8_t> ReadEventFile(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  if (fileio::ReadWholeFile(path, bytes, kEventFileLimit) != fileio::FileRead::Ok) throw EFOpenError(path);
  return bytes;
}

std::string EventFileName(int n) { return "Ivent" + IntToStr2(n) + ".dat"; }

void LoadEventFile(TVnEventBuffer& buffer, const std::string& path) {
  std::vector<std::uint8_t> bytes = ReadEventFile(path);
  buffer.Stream = std::move(bytes);
  ClearAllEventLists(buffer);
  const std::vector<std::uint8_t>& data = buffer.Stream;
  const std::size_t size = data.size();

  std::unique_ptr<TVnEvent> building;
  int page = 0;
  std::size_t i = 0;
  while (i + 4 < size) {
    const std::uint8_t op = data[i];
    const int length = InstructionLength(op, data[i + 1]);
    if (length == 0) {
      building.reset();
      ClearAllEventLists(buffer);
      buffer.Stream.clear();
      throw EUnknownInstruction(path, i, op);
    }
    if (i + static_cast<std::size_t>(length) > size) {
      // The last record runs past the end of the file (games were shipped
      // so). It is cut at the end: a message keeps the text the file holds,
      // its length byte shortened so that nothing reads past the file later;
      // a page record without its whole header adds no page.
      if (op == kMessageInstruction) buffer.Stream[i + 1] = static_cast<std::uint8_t>(size - i - 2);
      break;
    }
    if (op == kPageRecord) {
      if (page == 0) {
        building = std::make_unique<TVnEvent>();
        building->Buffer = &buffer;
      }
      TVnEventPage& p = building->Pages[static_cast<std::size_t>(page)];
      std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(i + 2), p.Header.size(), p.Header.begin());
      p.Offset = static_cast<int>(i + 2);
      if (page == kEventPages - 1) {
        PutAtHome(*building);
        SetMoveStart(*building);
        const unsigned v = building->Pages[0].HomeScreen();
        buffer.Lists[((v >> 5) % 8) * 8 + v % 8].Add(std::move(building));
      }
      page = (page + 1) % kEventPages;
    }
    i += static_cast<std::size_t>(length);
  }
  // An event whose last page record is missing is dropped with `building`.
}

void LoadEventFiles(const std::string& folder, TVnEventBuffers& buffers) {
  const std::string base = AddTrailingBackslash(folder);
  for (int n = 0; n < kEventFileCount; ++n) {
    LoadEventFile(buffers[static_cast<std::size_t>(n)], FindGameFile(base, EventFileName(n)));
  }
}

}  // namespace vn
