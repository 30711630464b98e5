// One FreeType face sized for the game's text cells: its em box fills a cell
// 16 pixels high, with the baseline at the font's ascent from the top, and
// every glyph is rendered without smoothing.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "player/platform/fontmatch.h"

namespace vn {

// The FreeType library instance the faces of one font share.
class FreeTypeLibrary;
std::shared_ptr<FreeTypeLibrary> OpenFreeType();  // null when FreeType cannot start

// The ink of one glyph in a cell 16 pixels high: in row y, bit x + 1 is the
// pixel of column x, for columns −1 (so that emboldening can spread a pixel
// just left of the cell into it) to 30.
struct GlyphMask {
  static constexpr int kHeight = 16;
  std::array<std::uint32_t, kHeight> rows{};
  bool At(int x, int y) const { return (rows[y] >> (x + 1)) & 1u; }
};

class GlyphFace {
 public:
  // Null when the file cannot be opened as a face.
  static std::unique_ptr<GlyphFace> Open(std::shared_ptr<FreeTypeLibrary> library, const FontFile& file);
  ~GlyphFace();
  GlyphFace(const GlyphFace&) = delete;
  GlyphFace& operator=(const GlyphFace&) = delete;

  const FontFile& File() const { return file_; }
  bool IsBold() const;     // the face's own design is bold
  int Baseline() const { return baseline_; }

  // Adds the glyph of `code` to `mask`, its origin on the cell's left edge at
  // the baseline. False when the face has no glyph for the code.
  bool Draw(char32_t code, GlyphMask& mask);

 private:
  struct Face;
  GlyphFace(std::shared_ptr<FreeTypeLibrary> library, std::unique_ptr<Face> face, FontFile file);
  bool SizeToCell();

  std::shared_ptr<FreeTypeLibrary> library_;  // outlives face_
  std::unique_ptr<Face> face_;
  FontFile file_;
  int baseline_ = 14;
};

}  // namespace vn
