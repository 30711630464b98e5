#include "player/platform/glyphfont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "player/platform/fontlist.h"
#include "player/platform/sjis.h"

namespace vn {
namespace {

constexpr std::uint8_t kInk = 25, kBackground = 10, kUntouched = 0xEE;

// A cell drawn into a larger canvas, so that writes outside it show.
struct Canvas {
  static constexpr int kPitch = 40, kRows = 20, kLeft = 3, kTop = 2;
  std::array<std::uint8_t, kPitch * kRows> pixels;
  int width;

  Canvas(GlyphFont& font, const std::string& character, int cellWidth) : width(cellWidth) {
    pixels.fill(kUntouched);
    font.Render(character, width, &pixels[kTop * kPitch + kLeft], kPitch, kInk, kBackground);
  }
  std::uint8_t At(int x, int y) const { return pixels[(kTop + y) * kPitch + kLeft + x]; }
  bool Ink(int x, int y) const { return At(x, y) == kInk; }
  int InkCount() const {
    int n = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < width; ++x) n += Ink(x, y);
    return n;
  }
  // Every pixel of the cell is ink or background, and none outside it changed.
  bool OnlyCellWritten() const {
    for (int y = -kTop; y < kRows - kTop; ++y) {
      for (int x = -kLeft; x < kPitch - kLeft; ++x) {
        const bool inside = x >= 0 && x < width && y >= 0 && y < 16;
        const std::uint8_t v = At(x, y);
        if (inside ? (v != kInk && v != kBackground) : v != kUntouched) return false;
      }
    }
    return true;
  }
};

TEST(GlyphFont, RendersCharactersIntoTheirCells) {
  GlyphFont font;
  struct Case {
    const char* utf8;
    int width;
  };
  for (const Case c : {Case{"あ", 16}, Case{"漢", 16}, Case{"Ａ", 16}, Case{"A", 8}, Case{"g", 8}, Case{"ｱ", 8}}) {
    SCOPED_TRACE(c.utf8);
    const Canvas cell(font, Sjis(c.utf8), c.width);
    EXPECT_TRUE(cell.OnlyCellWritten());
    EXPECT_GT(cell.InkCount(), 8);
  }
}

TEST(GlyphFont, TheEmBoxFillsTheCell) {
  // The full-width black square spans nearly the whole 16 × 16 cell; a
  // half-width letter sits on the baseline with room for descenders below.
  GlyphFont font(Sjis("IPAGothic"), false);
  const Canvas square(font, Sjis("■"), 16);
  for (int i = 2; i <= 13; ++i) {
    EXPECT_TRUE(square.Ink(i, 2) && square.Ink(i, 13) && square.Ink(2, i) && square.Ink(13, i)) << i;
  }
  auto rowHasInk = [](const Canvas& letter, int y) {
    for (int x = 0; x < 8; ++x)
      if (letter.Ink(x, y)) return true;
    return false;
  };
  const Canvas capital(font, "H", 8), descender(font, "g", 8);
  EXPECT_FALSE(rowHasInk(capital, 0));
  EXPECT_TRUE(rowHasInk(capital, 3));
  EXPECT_TRUE(rowHasInk(capital, 12));
  EXPECT_FALSE(rowHasInk(capital, 14));
  EXPECT_TRUE(rowHasInk(descender, 14));
  EXPECT_FALSE(rowHasInk(descender, 2));
}

TEST(GlyphFont, BoldAddsInkToTheRegularGlyph) {
  GlyphFont regular(Sjis("IPAGothic"), false);
  GlyphFont bold(Sjis("IPAGothic"), true);
  for (const char* c : {"あ", "戦", "A"}) {
    SCOPED_TRACE(c);
    const int width = c[0] == 'A' ? 8 : 16;
    const Canvas r(regular, Sjis(c), width), b(bold, Sjis(c), width);
    EXPECT_TRUE(b.OnlyCellWritten());
    EXPECT_GT(b.InkCount(), r.InkCount());
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < width; ++x) EXPECT_TRUE(!r.Ink(x, y) || b.Ink(x, y));
  }
}

TEST(GlyphFont, AMissingFamilyFallsBackToAJapaneseOne) {
  for (const char* name : {"ＭＳ ゴシック", "No Such Family Anywhere", ""}) {
    SCOPED_TRACE(name);
    GlyphFont font(Sjis(name), true);
    EXPECT_EQ(font.FamilyInUse(), "IPAGothic");
    EXPECT_EQ(font.Name(), Sjis(name));
    EXPECT_GT(Canvas(font, Sjis("漢"), 16).InkCount(), 8);
  }
  // Any of a family's names finds it, whatever its case and blanks.
  for (const char* name : {"IPAゴシック", "ipa gothic", "IPAMincho"}) {
    GlyphFont font(Sjis(name), false);
    EXPECT_EQ(font.FamilyInUse(), name[3] == 'M' ? "IPAMincho" : "IPAGothic") << name;
  }
}

TEST(GlyphFont, ChangingTheFontTakesEffect) {
  GlyphFont font(Sjis("IPAGothic"), false);
  const int regular = Canvas(font, Sjis("あ"), 16).InkCount();
  font.SetFont(Sjis("IPAMincho"), true);
  EXPECT_EQ(font.FamilyInUse(), "IPAMincho");
  EXPECT_TRUE(font.Bold());
  font.SetFont(Sjis("IPAGothic"), false);
  EXPECT_EQ(Canvas(font, Sjis("あ"), 16).InkCount(), regular);
}

// The face is opened when the first glyph is drawn: drawing alone, with no
// question about the family first, uses the family chosen last.
TEST(GlyphFont, TheFirstGlyphIsDrawnInTheChosenFamily) {
  const std::string kanji = Sjis("永");
  GlyphFont gothic(Sjis("IPAGothic"), false);
  GlyphFont mincho(Sjis("IPAMincho"), false);
  EXPECT_NE(Canvas(gothic, kanji, 16).pixels, Canvas(mincho, kanji, 16).pixels);
  GlyphFont changed(Sjis("IPAGothic"), false);
  changed.SetFont(Sjis("IPAMincho"), false);
  GlyphFont mincho2(Sjis("IPAMincho"), false);
  EXPECT_EQ(Canvas(changed, kanji, 16).pixels, Canvas(mincho2, kanji, 16).pixels);
}

TEST(GlyphFont, CharactersWithoutAGlyphLeaveTheCellEmpty) {
  GlyphFont font;
  const std::vector<std::string> characters = {
      "\x82",      // a lone lead byte
      "\x85\x40",  // a code the code page leaves unassigned
      "\xF0\x40",  // the user-defined area: no font draws it
      "\xFF",      // no character at all
      "\x82\x20",  // a lead byte with a second byte that cannot follow it
      "\x01",      // a control code
      " ",         // blanks draw nothing either
      "\x81\x40",
      "",
      "AB",  // two characters are none
  };
  for (const auto& c : characters) {
    SCOPED_TRACE(testing::PrintToString(c));
    for (int width : {8, 16}) {
      const Canvas cell(font, c, width);
      EXPECT_TRUE(cell.OnlyCellWritten());
      EXPECT_EQ(cell.InkCount(), 0);
    }
  }
}

TEST(FontList, OffersJapaneseFixedPitchFamiliesOnce) {
  const auto list = ListGlyphFontFamilies();
  auto has = [&](const char* utf8) {
    return std::any_of(list.begin(), list.end(), [&](const FontFamilyName& f) { return f.utf8 == utf8; });
  };
  EXPECT_TRUE(has("IPAゴシック"));
  EXPECT_FALSE(has("IPAPゴシック"));  // proportional
  EXPECT_FALSE(has("DejaVu Sans Mono"));  // no Japanese
  for (const auto& f : list) {
    EXPECT_EQ(f.name, Sjis(f.utf8));
    EXPECT_EQ(std::count_if(list.begin(), list.end(), [&](const FontFamilyName& g) { return g.name == f.name; }), 1);
    // Every name offered finds its family again.
    EXPECT_FALSE(GlyphFont(f.name, false).FamilyInUse().empty());
  }
}

}  // namespace
}  // namespace vn
