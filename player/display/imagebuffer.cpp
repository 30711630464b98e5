/*
 * Decodes one picture file into a byte buffer and copies its frames, singly or as a grid, into
 * pixel sheets. LoadImageSet sets Info and the frame pointers, has the decoder write through those
 * pointers, then shifts the colours. The copying functions and MakeSilhouette run afterwards and
 * recheck Info through LoadedBytes before touching a pixel.
 */
#include "player/display/imagebuffer.h"

#include <algorithm>
#include <cstring>

#include "player/platform/gamefile.h"

namespace vn {

namespace {

// Indexed by kind number, so the order matters. Columns times rows equals Count in each entry, for
// example 32 × 16 = 512.
constexpr TVnImageKind kImageKinds[kImageKindCount] = {
    {32, 32, 8, 2, 4},     // character: two walking phases × four facings
    {32, 32, 64, 16, 4},   // character set (object sheet)
    {16, 16, 512, 32, 16}, // map chips
    {80, 96, 1, 1, 1},     // enemy
    {640, 400, 1, 1, 1},   // title
};

constexpr std::uint8_t kSilhouetteColour = kGameColourBase + 15;

// Bytes of Pixels that the geometry in Info covers; 0 when Info does not
// describe frames that fit the buffer, so nothing can reach past Pixels.
std::size_t LoadedBytes(const TVnImageBuffer& b) {
  const VGImageInfo& g = b.Info;
  if (g.Width <= 0 || g.Height <= 0 || g.Count <= 0) return 0;
  if (static_cast<std::size_t>(g.Count) > TVnImageBuffer::kMaxFrames) return 0;
  const std::uint64_t bytes = static_cast<std::uint64_t>(g.Width) * static_cast<std::uint64_t>(g.Height) *
                              static_cast<std::uint64_t>(g.Count);
  // The largest kind fills the buffer exactly (640 × 400 × 1 = 256000), so the limit itself must
  // pass.
  return bytes <= TVnImageBuffer::kPixelBytes ? static_cast<std::size_t>(bytes) : 0;
}

void SetFramePointers(TVnImageBuffer& b) {
  if (LoadedBytes(b) == 0) return;
  const std::size_t frameBytes = static_cast<std::size_t>(b.Info.Width) * static_cast<std::size_t>(b.Info.Height);
  // Entries from Count on keep what an earlier kind left there, so only the first Count may be
  // used.
  for (std::int32_t i = 0; i < b.Info.Count; ++i) b.Frames[i] = b.Pixels.data() + i * frameBytes;
}

// Game folders come from case-insensitive file systems: match the file's own
// name in its folder.
std::string FindPictureFile(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return FindGameFile("", path);
  return FindGameFile(std::string_view(path).substr(0, slash + 1), std::string_view(path).substr(slash + 1));
}

bool FitsInSheet(const PixelSheet& sheet, int x, int y, std::int64_t width, std::int64_t height) {
  if (sheet.pitch <= 0 || x < 0 || y < 0 || width <= 0 || height <= 0) return false;
  // Without this test a wide row could run on into the next row while still inside the bytes.
  if (x + width > sheet.pitch) return false;
  // One past the last byte written; the last row needs no full pitch. At pitch 112, a 16 × 16
  // frame at (96, 16) ends at 31 × 112 + 96 + 16 = 3584.
  const std::int64_t end = (static_cast<std::int64_t>(y) + height - 1) * sheet.pitch + x + width;
  return end <= static_cast<std::int64_t>(sheet.bytes.size());
}

// Copies frame `frame` of a buffer whose geometry was checked.
void CopyFrameUnchecked(const TVnImageBuffer& b, PixelSheet sheet, int x, int y, int frame) {
  const std::size_t width = static_cast<std::size_t>(b.Info.Width);
  const std::uint8_t* source = b.Pixels.data() + static_cast<std::size_t>(frame) * width * b.Info.Height;
  for (std::int32_t row = 0; row < b.Info.Height; ++row) {
    std::memcpy(sheet.bytes.data() + static_cast<std::size_t>(y + row) * sheet.pitch + x, source + row * width, width);
  }
}

}  // namespace

const TVnImageKind* FindImageKind(int kind) {
  return kind >= 0 && kind < kImageKindCount ? &kImageKinds[kind] : nullptr;
}

void LoadImageSet(TVnImageBuffer& buffer, const std::string& fileName, int kind) {
  if (kind != buffer.LoadedKind) {
    buffer.LoadedKind = kind;
    if (const TVnImageKind* k = FindImageKind(kind)) buffer.Info = {kind, k->Width, k->Height, k->Count};
    SetFramePointers(buffer);
  }
  const std::size_t bytes = LoadedBytes(buffer);
  const std::string path = FindPictureFile(fileName);
  if (bytes == 0 || VGLoadImage(path.c_str(), buffer.Frames.data(), &buffer.Info, vpIndexed8) == 0) {
    // A failed decode may already have written some frames, so the whole buffer is cleared; the
    // shift below then turns 0 into 10.
    buffer.Pixels.fill(0);
  }
  std::for_each(buffer.Pixels.begin(), buffer.Pixels.begin() + bytes, [](std::uint8_t& p) { p += kGameColourBase; });
}

bool CopyFrame(const TVnImageBuffer& buffer, PixelSheet sheet, int x, int y, int frame) {
  if (LoadedBytes(buffer) == 0 || frame < 0 || frame >= buffer.Info.Count) return false;
  if (!FitsInSheet(sheet, x, y, buffer.Info.Width, buffer.Info.Height)) return false;
  CopyFrameUnchecked(buffer, sheet, x, y, frame);
  return true;
}

bool CopyGrid(const TVnImageBuffer& buffer, PixelSheet sheet, int x0, int y0) {
  const TVnImageKind* kind = FindImageKind(buffer.Info.Kind);
  if (!kind || LoadedBytes(buffer) == 0) return false;
  if (kind->GridColumns * kind->GridRows > buffer.Info.Count) return false;
  const std::int64_t width = std::int64_t{kind->GridColumns} * buffer.Info.Width;
  const std::int64_t height = std::int64_t{kind->GridRows} * buffer.Info.Height;
  // Checking the whole grid once covers each cell, so the loop can copy unchecked and a refusal
  // leaves no partial grid.
  if (!FitsInSheet(sheet, x0, y0, width, height)) return false;
  for (int r = 0; r < kind->GridRows; ++r) {
    for (int c = 0; c < kind->GridColumns; ++c) {
      // For kind 0, row 3 and column 1 give frame 7 at (x0 + 32, y0 + 96).
      CopyFrameUnchecked(buffer, sheet, x0 + c * buffer.Info.Width, y0 + r * buffer.Info.Height,
                         r * kind->GridColumns + c);
    }
  }
  return true;
}

void MakeSilhouette(TVnImageBuffer& buffer) {
  std::for_each(buffer.Pixels.begin(), buffer.Pixels.begin() + LoadedBytes(buffer), [](std::uint8_t& p) {
    // Relies on the shift done at loading: an unshifted 0 would be painted too. A second run
    // changes nothing.
    if (p != kGameColourBase) p = kSilhouetteColour;
  });
}

}  // namespace vn
