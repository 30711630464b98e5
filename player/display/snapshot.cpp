/*
 * Saves the picture on a surface as an 8-bit BMP under a free number. SaveSnapshot makes the
 * folder, encodes the pixels while the surface is locked, and only after the lock has ended looks
 * for a name and writes the file. A surface that cannot be locked, or is smaller than the rows
 * asked for, gives an empty path and no file.
 */
#include "player/display/snapshot.h"

#include <sys/stat.h>

#include <cstdio>

#include "player/display/ddsurface.h"
#include "player/platform/wholefile.h"

namespace vn {

namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kPixelOffset = kFileHeaderSize + kInfoHeaderSize + 256 * 4;  // 1078

void Put16(std::string& out, std::uint16_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8);
}

void Put32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

bool Exists(const std::string& path) {
  struct stat st {};
  // lstat does not follow links, so a dangling link also takes its number. Any failure counts as
  // free, not just a missing file.
  return lstat(path.c_str(), &st) == 0;
}

}  // namespace

std::string NextSnapshotPath(const std::string& folder) {
  // 2^32 names: a folder cannot hold them all, so the loop ends.
  for (std::uint32_t n = 0;; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "%08X.bmp", n);
    const std::string path = folder + name;
    // The second test ends the loop at the last number, before n wraps to 0, and returns that name
    // even when it is taken.
    if (!Exists(path) || n == 0xFFFFFFFFu) return path;
  }
}

std::string EncodeSnapshotBmp(const std::uint8_t* pixels, std::int32_t pitch, std::int32_t rows,
                              const std::array<PaletteEntry, 256>& palette) {
  // Rows of a BMP are padded to 4 bytes; 640 is a multiple of 4, so none is needed: 400 rows give
  // 256000 bytes, a file of 257078.
  const std::uint32_t pixelBytes = static_cast<std::uint32_t>(kSnapshotWidth * rows);
  std::string out;
  out.reserve(kPixelOffset + pixelBytes);
  out += "BM";
  Put32(out, kPixelOffset + pixelBytes);
  Put16(out, 0);
  Put16(out, 0);
  Put32(out, kPixelOffset);
  Put32(out, kInfoHeaderSize);
  Put32(out, static_cast<std::uint32_t>(kSnapshotWidth));
  Put32(out, static_cast<std::uint32_t>(rows));  // positive: bottom-up
  Put16(out, 1);
  Put16(out, 8);
  for (int i = 0; i < 6; ++i) Put32(out, 0);  // no compression, sizes and colour counts left to the reader
  for (const PaletteEntry& e : palette) {
    out += static_cast<char>(e.blue);
    out += static_cast<char>(e.green);
    out += static_cast<char>(e.red);
    out += '\0';
  }
  for (std::int32_t j = 0; j < rows; ++j) {
    const std::uint8_t* row = pixels + static_cast<std::ptrdiff_t>(rows - 1 - j) * pitch;
    out.append(reinterpret_cast<const char*>(row), static_cast<std::size_t>(kSnapshotWidth));
  }
  return out;
}

std::string SaveSnapshot(TVnDDSurface& back, const std::array<PaletteEntry, 256>& palette, bool withHint,
                         const std::string& dataFolder) {
  const std::string folder = dataFolder + "Snapshot/";
  mkdir(folder.c_str(), 0755);  // a failure shows when the file cannot be written
  const std::int32_t rows = withHint ? kSnapshotHintRows : kSnapshotGameRows;
  std::string bytes;
  {
    SurfaceLock lock(back);
    if (!lock) return {};
    const SurfaceDescription& d = lock.Description();
    if (d.width < kSnapshotWidth || d.height < rows) return {};
    bytes = EncodeSnapshotBmp(d.pixels, d.pitch, rows, palette);
  }
  const std::string path = NextSnapshotPath(folder);
  ReplaceFile(path, bytes);
  return path;
}

}  // namespace vn
