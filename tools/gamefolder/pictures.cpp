/*
 * Ties each picture kind to fixed image dimensions and derives pixel counts, file sizes and the
 * encoded file from them. Encoding checks the pixel count against the kind, then leaves the
 * bit-plane layout to EncodePlanar. WritePicture takes the file name as given and does not match
 * it to the kind.
 */
#include "tools/gamefolder/pictures.h"

#include <stdexcept>

#include "tools/gamefolder/planar.h"

namespace gamefolder {

namespace {

std::string Numbered(const char* stem, int number) {
  // Pads to at least two digits: 5 becomes 05, while 123 stays as it is.
  const std::string digits = std::to_string(number);
  return stem + std::string(digits.size() < 2 ? "0" : "") + digits + ".dat";
}

}  // namespace

PictureGeometry GeometryOf(PictureKind kind) {
  switch (kind) {
    case PictureKind::Character: return {32, 32, 8};
    case PictureKind::CharacterSet: return {32, 32, 64};
    case PictureKind::MapChips: return {16, 16, 512};
    case PictureKind::Enemy: return {80, 96, 1};
    case PictureKind::Title: return {640, 400, 1};
  }
  // Reached only by a value that is no enumerator, such as one cast from an integer.
  throw std::invalid_argument("unknown picture kind");
}

std::size_t PixelCount(PictureKind kind) {
  const PictureGeometry g = GeometryOf(kind);
  return static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height) * static_cast<std::size_t>(g.count);
}

// Four bits a pixel: a Character file has 32 × 32 × 8 = 8192 pixels and so 4096 bytes.
std::size_t PictureFileSize(PictureKind kind) { return PixelCount(kind) / 2; }

std::string ObjectSheetFileName(int sheet, bool underscore) {
  if (sheet != 0 && sheet != 1) throw std::invalid_argument("object sheet must be 0 or 1");
  return std::string("Chr") + (underscore ? '_' : '-') + static_cast<char>('A' + sheet) + ".dat";
}

std::string CharacterFileName(int number) { return Numbered("Chr", number); }
std::string EnemyFileName(int number) { return Numbered("Enemy", number); }

Bytes EncodePicture(PictureKind kind, const Bytes& colours) {
  const PictureGeometry g = GeometryOf(kind);
  if (colours.size() != PixelCount(kind)) throw std::invalid_argument("picture has the wrong number of pixels");
  return EncodePlanar(colours, g.width, g.height, g.count);
}

void WritePicture(const std::string& folder, const std::string& name, PictureKind kind, const Bytes& colours) {
  WriteFile(Join(folder, name), EncodePicture(kind, colours));
}

}  // namespace gamefolder
