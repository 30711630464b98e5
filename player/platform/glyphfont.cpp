#include "player/platform/glyphfont.h"

#include <algorithm>

#include "player/platform/fontmatch.h"
#include "player/platform/sjis.h"

namespace vn {

const std::string& DefaultGlyphFontName() {
  static const std::string name = Sjis("ＭＳ ゴシック");
  return name;
}

GlyphFont::GlyphFont() : GlyphFont(DefaultGlyphFontName(), true) {}

GlyphFont::GlyphFont(std::string_view sjisName, bool bold) : library_(OpenFreeType()) { SetFont(sjisName, bold); }

GlyphFont::~GlyphFont() = default;

void GlyphFont::SetFont(std::string_view sjisName, bool bold) {
  if (sjisName == name_ && bold == bold_) return;
  ++changes_;
  name_ = std::string(sjisName);
  bold_ = bold;
  standIn_.reset();
  standInSought_ = false;
  face_.reset();
  faceSought_ = false;
}

void GlyphFont::OpenChosenFace() {
  if (faceSought_) return;
  faceSought_ = true;
  if (auto file = FindFontFamily(SjisToUtf8(name_), bold_)) face_ = GlyphFace::Open(library_, *file);
  if (!face_) {
    // With face_ null, StandIn opens its file unconditionally. Its sought flag stays set after the
    // move, so a glyph missing there later gives a blank mask, not a second search.
    StandIn();
    face_ = std::move(standIn_);  // the stand-in draws everything then
  }
}

GlyphFace* GlyphFont::StandIn() {
  if (!standInSought_) {
    standInSought_ = true;
    auto file = FindJapaneseStandIn(bold_);
    // The named family may be the stand-in itself; one face serves both.
    if (file && !(face_ && face_->File().path == file->path && face_->File().index == file->index)) {
      standIn_ = GlyphFace::Open(library_, *file);
    }
  }
  return standIn_.get();
}

std::string GlyphFont::FamilyInUse() {
  OpenChosenFace();
  return face_ ? face_->File().family : std::string();
}

GlyphMask GlyphFont::Mask(std::string_view character, int width) {
  GlyphMask mask;
  const char32_t code = decoder_.Decode(character);
  if (code == 0) return mask;
  OpenChosenFace();
  GlyphFace* face = face_.get();
  if (!face || !face->Draw(code, mask)) {
    face = StandIn();
    if (!face || !face->Draw(code, mask)) return GlyphMask{};
  }
  // A font without a bold design is emboldened as Windows does it: every
  // pixel spreads one pixel to the right, which keeps the glyph monochrome.
  const bool embolden = bold_ && !face->IsBold();
  // Bit x + 1 is column x, so width 8 gives 512 - 2 = 510, bits 1 to 8. Clipping follows the
  // spreading, so ink in column -1 still reaches column 0.
  const std::uint32_t columns = (2u << std::clamp(width, 0, kMaxCellWidth)) - 2u;  // bits of 0..width-1
  for (auto& row : mask.rows) {
    if (embolden) row |= row << 1;
    row &= columns;
  }
  return mask;
}

void GlyphFont::Render(std::string_view character, int width, std::uint8_t* cell, std::ptrdiff_t pitch,
                       std::uint8_t ink, std::uint8_t background) {
  width = std::clamp(width, 1, kMaxCellWidth);
  const GlyphMask mask = Mask(character, width);
  for (int y = 0; y < kCellHeight; ++y) {
    std::uint8_t* row = cell + y * pitch;
    for (int x = 0; x < width; ++x) row[x] = mask.At(x, y) ? ink : background;
  }
}

}  // namespace vn
