// The font of one kind of text cell: renders a Shift-JIS character into a
// cell 16 pixels high, opaque, without smoothing, as the classic Windows text
// call placed it (the glyph's origin on the cell's left edge, the font's em
// box filling the cell from its top).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "player/platform/glyphface.h"
#include "player/platform/sjischar.h"

namespace vn {

// "ＭＳ ゴシック" in CP932, the font the game's text is designed for.
const std::string& DefaultGlyphFontName();

class GlyphFont {
 public:
  static constexpr int kCellHeight = GlyphMask::kHeight;
  static constexpr int kMaxCellWidth = 16;

  // The default font, bold.
  GlyphFont();
  // `sjisName`: a family name as the settings store it (CP932 bytes).
  GlyphFont(std::string_view sjisName, bool bold);
  ~GlyphFont();
  GlyphFont(const GlyphFont&) = delete;
  GlyphFont& operator=(const GlyphFont&) = delete;

  // Chooses the family by name (fontconfig; the Japanese stand-in when no
  // such family is installed) and the boldness. The same name and boldness
  // again keep the open face. The face is found and opened when first
  // needed: looking fonts up costs milliseconds that would otherwise hold
  // back the first frame.
  void SetFont(std::string_view sjisName, bool bold);

  const std::string& Name() const { return name_; }  // as set, CP932
  bool Bold() const { return bold_; }
  // Counts the changes of name or boldness: the same count, the same glyphs.
  std::uint64_t Changes() const { return changes_; }
  // The family that draws, in UTF-8; empty when no font could be opened.
  std::string FamilyInUse();

  // Renders `character` (one byte, or a lead byte and its second byte) into
  // the cell `width` (1..16) × 16 at `cell`, rows `pitch` bytes apart: every
  // pixel is written, `ink` where the glyph has a pixel, else `background`.
  // A character with no Unicode form and no glyph in the font or the
  // Japanese stand-in leaves the cell all background.
  void Render(std::string_view character, int width, std::uint8_t* cell, std::ptrdiff_t pitch,
              std::uint8_t ink, std::uint8_t background);

  // The glyph's ink alone, emboldened when asked for and clipped to `width`.
  GlyphMask Mask(std::string_view character, int width);

 private:
  void OpenChosenFace();
  GlyphFace* StandIn();

  std::shared_ptr<FreeTypeLibrary> library_;
  std::string name_;
  bool bold_ = true;
  std::uint64_t changes_ = 0;
  bool faceSought_ = false;  // face_ is what the chosen name gives
  std::unique_ptr<GlyphFace> face_;
  std::unique_ptr<GlyphFace> standIn_;
  bool standInSought_ = false;
  SjisCharDecoder decoder_;
};

}  // namespace vn
