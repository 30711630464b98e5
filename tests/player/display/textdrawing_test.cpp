#include <gtest/gtest.h>

#include <vector>

#include "player/display/display_fixture.h"
#include "player/platform/sjis.h"
#include "support/emptygamefiles.h"
#include "support/tempfolder.h"
#include "tools/gamefolder/items.h"

namespace vn {
namespace {

using Cell = std::vector<std::uint8_t>;
using gamefolder::Bytes;

class TextDrawingTest : public testing::DisplayTest {
 protected:
  TextDrawingTest() { testsupport::WriteEmptyGameFiles(folder.Path()); }

  static Cell Read(TVnDDSurface& s, int x, int y, int w, int h) {
    SurfaceLock lock(s);
    Cell cell;
    for (int row = 0; row < h; ++row) cell.insert(cell.end(), lock.Row(y + row) + x, lock.Row(y + row) + x + w);
    return cell;
  }
  static Cell Swapped(Cell c, std::uint8_t a, std::uint8_t b) {
    for (auto& v : c) v = v == a ? b : v == b ? a : v;
    return c;
  }
  static int Ink(const Cell& c, std::uint8_t ink) {
    int n = 0;
    for (auto v : c) n += v == ink;
    return n;
  }

  testsupport::TempFolder folder;
};

TEST_F(TextDrawingTest, CachedFullWidthLettersAndTheirInvertedForms) {
  display->BuildGlyphCache(folder.Path());
  Back().Clear(0);
  const std::string ab = Sjis("ＡＢ");
  display->PutText(100, 50, ab, 0);
  const Cell a = Read(Back(), 100, 50, 16, 16);
  const Cell b = Read(Back(), 116, 50, 16, 16);
  EXPECT_GT(Ink(a, 25), 10);
  EXPECT_EQ(Ink(a, 25) + Ink(a, 10), 256);  // opaque cells of the normal set
  EXPECT_NE(a, b);

  // The inverted set draws the same glyphs on the fly, colours swapped.
  display->PutText(100, 80, ab, 1);
  EXPECT_EQ(Read(Back(), 100, 80, 16, 16), Swapped(a, 10, 25));
  EXPECT_EQ(Read(Back(), 116, 80, 16, 16), Swapped(b, 10, 25));

  // A half-width letter in either set comes from the half cache.
  display->PutText(0, 0, "A", 0);
  display->PutText(8, 0, "A", 1);
  EXPECT_EQ(Read(Back(), 8, 0, 8, 16), Swapped(Read(Back(), 0, 0, 8, 16), 10, 25));
  EXPECT_EQ(Read(Back(), 0, 0, 8, 16), Read(*display->HalfCache(), (0x41 - 32) % 48 * 8, (0x41 - 32) / 48 * 16, 8, 16));
  EXPECT_EQ(Read(Back(), 8, 0, 8, 16), Read(*display->HalfCache(), (0x41 - 32) % 48 * 8, 32, 8, 16));
}

TEST_F(TextDrawingTest, OnTheFlyCharactersIconsAndADamagedEnd) {
  display->BuildGlyphCache(folder.Path());
  Back().Clear(0);
  // Half-width katakana is drawn on the fly, 8 wide; the next cell follows at x + 8.
  display->PutText(0, 0, "\xB1" "A", 0);
  EXPECT_GT(Ink(Read(Back(), 0, 0, 8, 16), 25), 5);
  EXPECT_EQ(Read(Back(), 8, 0, 8, 16), Read(*display->HalfCache(), (0x41 - 32) % 48 * 8, 0, 8, 16));

  // The skull code in the inverted set is the icon surface's inverted cell.
  display->PutText(40, 0, "\xEB\xC0", 1);
  EXPECT_EQ(Read(Back(), 40, 0, 16, 16), Read(*display->IconSurface(), 32, 16, 16, 16));

  // A last lead byte: what comes before is drawn, then the walk stops.
  Back().Clear(0);
  display->PutText(0, 20, "A\x82", 0);
  EXPECT_GT(Ink(Read(Back(), 0, 20, 8, 16), 25), 5);
  EXPECT_EQ(Ink(Read(Back(), 8, 20, 16, 16), 0), 256);
}

// A window draws its lines again each frame; what it draws follows a new
// text, a new font and a new build of the caches.
TEST_F(TextDrawingTest, ALineDrawnAgainAtOnePlaceFollowsItsTextAndFont) {
  display->FullGlyphFont().SetFont(display->GetFontName(), false);
  display->BuildGlyphCache(folder.Path());
  const std::string ab = Sjis("あい"), ac = Sjis("あう");
  const auto drawn = [&](const std::string& text, int set) {
    Back().Clear(0);
    display->PutText(100, 50, text, set);
    return Read(Back(), 100, 50, 32, 16);
  };
  const Cell thin = drawn(ab, 0), thinInverted = drawn(ab, 1);
  EXPECT_EQ(drawn(ab, 0), thin);
  EXPECT_NE(drawn(ac, 0), thin);
  EXPECT_EQ(drawn(ab, 0), thin);
  EXPECT_EQ(thinInverted, Swapped(thin, 10, 25));
  EXPECT_EQ(drawn(ab, 1), thinInverted);
  // The cells drawn on the fly follow the font at once, the caches once built again.
  display->FullGlyphFont().SetFont(display->GetFontName(), true);
  EXPECT_GT(Ink(drawn(ab, 1), 10), Ink(thinInverted, 10));
  EXPECT_EQ(drawn(ab, 0), thin);
  display->BuildGlyphCache(folder.Path());
  EXPECT_GT(Ink(drawn(ab, 0), 25), Ink(thin, 25));
}

TEST_F(TextDrawingTest, WhiteTextSkipsSpacesAndWritesIconsDirectly) {
  Back().Clear(7);
  display->PutTextWhite(0, 0, Sjis("　") + " " + "\xEB\xC0");
  EXPECT_EQ(Ink(Read(Back(), 0, 0, 24, 16), 7), 24 * 16);  // both spaces left undrawn
  const Cell skull = Read(Back(), 24, 0, 16, 16);
  EXPECT_EQ(Ink(skull, 255) + Ink(skull, 0), 256);
  EXPECT_GT(Ink(skull, 255), 30);
  const Cell icon = Read(*display->IconSurface(), 32, 0, 16, 16);
  for (std::size_t i = 0; i < icon.size(); ++i) EXPECT_EQ(skull[i], icon[i] == 10 ? 0 : 255);

  display->PutTextWhite(0, 20, "A");
  const Cell a = Read(Back(), 0, 20, 8, 16);
  EXPECT_EQ(Ink(a, 255) + Ink(a, 0), 128);
}

TEST_F(TextDrawingTest, CachesComeBackAfterALoss) {
  display->BuildGlyphCache(folder.Path());
  const Cell before = Read(*display->KanjiCache(), 0, 0, 640, 48);
  const Cell half = Read(*display->HalfCache(), 0, 0, 384, 64);
  display->KanjiCache()->Clear(0);
  display->HalfCache()->Clear(0);
  display->RestoreSurfaces();
  EXPECT_EQ(Read(*display->KanjiCache(), 0, 0, 640, 48), before);
  EXPECT_EQ(Read(*display->HalfCache(), 0, 0, 384, 64), half);
}

TEST_F(TextDrawingTest, AFailedCountIsRetriedOnTheNextBuild) {
  // A rare kanji used in an item name earns a cache cell once the folder is counted.
  gamefolder::ItemRecord item;
  item.name = Sjis("鬱");
  const auto cached = [&] {
    Back().Clear(0);
    display->RenderGlyph(0, 0, Sjis("鬱"), 0);
    const Cell glyph = Read(Back(), 0, 0, 16, 16);
    for (int k = 0; k < 1200; ++k) {
      if (Read(*display->KanjiCache(), k % 40 * 16, k / 40 * 16, 16, 16) == glyph) return true;
    }
    return false;
  };
  gamefolder::WriteFile(folder / "Item.dat", Bytes(10, 0));  // short: the count fails
  EXPECT_ANY_THROW(display->BuildGlyphCache(folder.Path()));
  gamefolder::WriteFile(folder / "Item.dat", gamefolder::EncodeItems({item}));
  display->BuildGlyphCache(folder.Path());
  EXPECT_TRUE(cached());
}

}  // namespace
}  // namespace vn
