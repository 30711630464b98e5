// The library's four exported functions.
#include <cstdint>
#include <limits>
#include <vector>

#include "imagelib/planardecode.h"
#include "imagelib/readonlyfile.h"
#include "imagelib/varnelg.h"

namespace {

struct KindSize {
  std::uint64_t fileSize;
  VGImageInfo info;
};

// Each kind of picture file by its exact size.
constexpr KindSize kKindSizes[] = {
    {4096, {ikCharacter, 32, 32, 8}},      {32768, {ikCharacterSet, 32, 32, 64}},
    {65536, {ikMapChip, 16, 16, 512}},     {3840, {ikEnemy, 80, 96, 1}},
    {128000, {ikTitle, 640, 400, 1}},
};

constexpr int kPaletteColours = 16;
constexpr std::size_t kPaletteFileSize = 3 * kPaletteColours;

// The pixel count of one image, or 0 when the geometry is not positive or
// asks for 2^31 pixels or more in all.
std::uint32_t PixelsPerImage(const VGImageInfo& g) {
  constexpr std::uint64_t kLimit = std::numeric_limits<std::int32_t>::max();
  if (g.Width <= 0 || g.Height <= 0 || g.Count <= 0) return 0;
  const std::uint64_t n = static_cast<std::uint64_t>(g.Width) * static_cast<std::uint64_t>(g.Height);
  if (n > kLimit || n * static_cast<std::uint64_t>(g.Count) > kLimit) return 0;
  return static_cast<std::uint32_t>(n);
}

}  // namespace

extern "C" {

VG_EXPORT int32_t VG_CALL VGGetVersion(void) { return 100; }

VG_EXPORT int32_t VG_CALL VGGetImageInfo(const char* fileName, VGImageInfo* info) {
  if (!fileName || !info) return 0;
  std::uint64_t size = 0;
  if (!vg::RegularFileSize(fileName, size)) return 0;
  for (const KindSize& k : kKindSizes) {
    if (k.fileSize == size) {
      *info = k.info;
      return 1;
    }
  }
  return 0;
}

VG_EXPORT int32_t VG_CALL VGLoadImage(const char* fileName, uint8_t* const* images, const VGImageInfo* info,
                                      int32_t pixelFormat) {
  if (!fileName || !images || !info) return 0;
  if (pixelFormat != vpPacked4 && pixelFormat != vpIndexed8) return 0;
  const VGImageInfo geometry = *info;
  const std::uint32_t n = PixelsPerImage(geometry);
  if (n == 0) return 0;
  const std::size_t count = static_cast<std::size_t>(geometry.Count);
  for (std::size_t i = 0; i < count; ++i) {
    if (!images[i]) return 0;
  }
  try {
    vg::ReadOnlyFile file(fileName);
    const std::size_t imageSize = n / 2;
    const std::size_t total = count * imageSize;
    // A short file fails before anything is allocated, so the work buffer
    // never exceeds the file.
    if (!file.IsOpen() || file.Size() < total) return 0;
    std::vector<std::uint8_t> planes(total);
    if (!file.ReadPrefix(planes.data(), total)) return 0;
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint8_t* source = planes.data() + i * imageSize;
      if (pixelFormat == vpIndexed8) {
        vg::DecodeIndexed8(source, n, images[i]);
      } else {
        vg::DecodePacked4(source, n, images[i]);
      }
    }
    return 1;
  } catch (...) {  // no exception crosses the library's border
    return 0;
  }
}

VG_EXPORT int32_t VG_CALL VGLoadPalette(const char* fileName, uint8_t* entries) {
  if (!fileName || !entries) return 0;
  std::uint8_t rgb[kPaletteFileSize];
  vg::ReadOnlyFile file(fileName);
  if (!file.ReadPrefix(rgb, sizeof rgb)) return 0;
  for (int j = 0; j < kPaletteColours; ++j) {
    // 4-bit intensities widen to 8 bits (15 → 0xFF); bytes above 15 wrap.
    auto widen = [](std::uint8_t v) { return static_cast<std::uint8_t>(v * 17); };
    entries[4 * j] = widen(rgb[3 * j + 2]);
    entries[4 * j + 1] = widen(rgb[3 * j + 1]);
    entries[4 * j + 2] = widen(rgb[3 * j]);
  }
  return 1;
}

}  // extern "C"
