// Lines of text and window frames drawn again each frame as single keyed
// drawings: whatever changes in one of them reaches the screen, and nothing
// is sent while nothing changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/display/display_fixture.h"
#include "player/platform/sjis.h"
#include "support/emptygamefiles.h"
#include "support/tempfolder.h"
#include "tools/gamefolder/files.h"
#include "tools/gamefolder/items.h"

namespace vn::testing {
namespace {

// What one frame shows over a plain background.
struct Scene {
  TRect frame{40, 40, 360, 160};
  std::uint8_t background = 10, border = 25;
  int x = 64, y = 64;  // where the line starts
  std::string text = Sjis("漢AＢ") + "\xEB\xC0 9";
  int colourSet = 0;
  bool bold = false;
  TPoint origin{};  // the drawing origin of the line
  // Instead of the line, when 1..3: rows over the screen of more characters
  // drawn on the fly than are kept, so that the cells rendered are let go;
  // each flood different kanji.
  int flood = 0;
};

// 28 rows of 40 kanji each, different for each flood.
std::vector<std::string> FloodRows(int flood) {
  std::vector<std::string> rows(28);
  int lead = 0x89 + (flood - 1) * 6, trail = 0x40;
  for (std::string& row : rows) {
    while (row.size() < 80) {
      row += {static_cast<char>(lead), static_cast<char>(trail)};
      trail = trail == 0x7E ? 0x80 : trail + 1;
      if (trail > 0xFC) {
        ++lead;
        trail = 0x40;
      }
    }
  }
  return rows;
}

class WindowKeys : public DisplayTest {
 protected:
  WindowKeys() {
    testsupport::WriteEmptyGameFiles(folder.Path());
    auto presenter = std::make_unique<MemoryPresenter>();
    reference = std::make_unique<TVnDirectDraw>(std::move(presenter), app, clock);
    reference->SetDrawEverything(true);
    for (TVnDirectDraw* d : {display.get(), reference.get()}) d->BuildGlyphCache(folder.Path());
    shown->SetObserver([this](const PresentedFrame& f) { presented.assign(f.changed.begin(), f.changed.end()); });
  }
  ~WindowKeys() override {
    shown->SetObserver(nullptr);
    reference.reset();
  }

  static void Draw(TVnDirectDraw& d, const Scene& s) {
    if (d.FullGlyphFont().Bold() != s.bold) d.FullGlyphFont().SetFont(d.GetFontName(), s.bold);
    d.BackBuffer()->FillRect({0, 0, 640, 480}, 3);
    EXPECT_TRUE(d.BackBuffer()->DrawWindowFrame(s.frame, s.background, s.border));
    if (s.flood > 0) {
      const std::vector<std::string> rows = FloodRows(s.flood);
      for (std::size_t i = 0; i < rows.size(); ++i) d.PutText(0, static_cast<int>(i) * 16, rows[i], 1);
    } else {
      DrawingOrigin = s.origin;
      d.PutText(s.x, s.y, s.text, s.colourSet);
      DrawingOrigin = {};
    }
    d.Flip();
  }

  // The frame on the screen is the one drawn without keys, pixel for pixel.
  void ExpectShownAsDrawnWhole(const Scene& s, const char* what) {
    Draw(*display, s);
    Draw(*reference, s);
    SurfaceLock whole(*reference->Primary());
    int wrong = 0;
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) wrong += shown->Index(x, y) != whole.Row(y)[x];
    }
    EXPECT_EQ(wrong, 0) << what;
  }

  testsupport::TempFolder folder;
  std::unique_ptr<TVnDirectDraw> reference;
  std::vector<TRect> presented;
};

TEST_F(WindowKeys, AChangeOfTextColourPositionFrameOrFontReachesTheScreen) {
  struct Case {
    const char* what;
    Scene scene;
  };
  const auto with = [](auto change) {
    Scene s;
    change(s);
    return s;
  };
  const Case cases[] = {
      {"a full-width letter", with([](Scene& s) { s.text = Sjis("漢AＣ") + "\xEB\xC0 9"; })},
      {"a half-width letter", with([](Scene& s) { s.text = Sjis("漢AＢ") + "\xEB\xC0 8"; })},
      {"a character drawn on the fly", with([](Scene& s) { s.text = Sjis("字AＢ") + "\xEB\xC0 9"; })},
      {"the icon", with([](Scene& s) { s.text = Sjis("漢AＢ") + "\xEB\xBE 9"; })},
      {"a shorter line", with([](Scene& s) { s.text = Sjis("漢AＢ"); })},
      {"the colour set", with([](Scene& s) { s.colourSet = 1; })},
      {"the line 8 pixels on, within the same cells", with([](Scene& s) { s.x = 72; })},
      {"the line a row of cells down", with([](Scene& s) { s.y = 80; })},
      {"the frame's background", with([](Scene& s) { s.background = 11; })},
      {"the frame's border", with([](Scene& s) { s.border = 26; })},
      {"the frame 8 pixels larger", with([](Scene& s) { s.frame.right = 368; })},
      {"the frame 8 pixels on", with([](Scene& s) { s.frame = {48, 40, 368, 160}; })},
      {"a bold font", with([](Scene& s) { s.bold = true; })},
      {"the drawing origin", with([](Scene& s) { s.origin = {16, 32}; })},
  };
  const Scene before;
  for (const Case& c : cases) {
    // Both buffers hold the scene before, then one frame with the change and
    // one back again.
    ExpectShownAsDrawnWhole(before, c.what);
    ExpectShownAsDrawnWhole(before, c.what);
    ExpectShownAsDrawnWhole(c.scene, c.what);
    EXPECT_FALSE(presented.empty()) << c.what;
    ExpectShownAsDrawnWhole(c.scene, c.what);
    ExpectShownAsDrawnWhole(before, c.what);
  }
}

TEST_F(WindowKeys, AnUnchangedWindowSendsNothing) {
  const Scene s;
  for (int i = 0; i < 3; ++i) ExpectShownAsDrawnWhole(s, "the same scene");
  EXPECT_TRUE(presented.empty());
}

TEST_F(WindowKeys, NewGlyphCachesReachTheScreen) {
  const Scene s;
  ExpectShownAsDrawnWhole(s, "before");
  ExpectShownAsDrawnWhole(s, "before");
  // Another font for both caches: the same line from the same places of
  // caches that now hold other pixels.
  for (TVnDirectDraw* d : {display.get(), reference.get()}) {
    d->FullGlyphFont().SetFont(d->GetFontName(), true);
    d->HalfGlyphFont().SetFont(d->GetHalfFontName(), true);
    d->BuildGlyphCache(folder.Path());
  }
  Scene bold = s;
  bold.bold = true;
  ExpectShownAsDrawnWhole(bold, "the caches rebuilt in bold");
  EXPECT_FALSE(presented.empty());
}

TEST_F(WindowKeys, ALineDrawnBeforeTheFontChangesShowsTheFontItWasDrawnIn) {
  const Scene s;
  ExpectShownAsDrawnWhole(s, "before");
  // The line waits on the back buffer while the fonts and the caches change
  // under it; drawing everything, it was drawn at once.
  for (TVnDirectDraw* d : {display.get(), reference.get()}) {
    d->BackBuffer()->FillRect({0, 0, 640, 480}, 3);
    d->PutText(s.x, s.y + 32, s.text + Sjis("字"), 0);
    d->FullGlyphFont().SetFont(d->GetFontName(), true);
    d->HalfGlyphFont().SetFont(d->GetHalfFontName(), true);
    d->BuildGlyphCache(folder.Path());
    d->PutText(s.x, s.y + 64, s.text, 0);
    d->Flip();
  }
  SurfaceLock whole(*reference->Primary());
  int wrong = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) wrong += shown->Index(x, y) != whole.Row(y)[x];
  }
  EXPECT_EQ(wrong, 0);
}

TEST_F(WindowKeys, ALineKeptWhileTheCellsRenderedOnTheFlyAreLetGo) {
  // The inverted set renders every double-byte cell on the fly; the rows in
  // between cover the line's place and let those cells go.
  Scene line;
  line.colourSet = 1;
  ExpectShownAsDrawnWhole(line, "the line");
  ExpectShownAsDrawnWhole(line, "the line");
  for (int flood = 1; flood <= 3; ++flood) {
    Scene rows = line;
    rows.flood = flood;
    ExpectShownAsDrawnWhole(rows, "the rows");
  }
  ExpectShownAsDrawnWhole(line, "the line again");
  ExpectShownAsDrawnWhole(line, "the line again");
}

TEST_F(WindowKeys, ALineAfterTheCachesAreBuiltForAnotherFolder) {
  // Each folder counts one rare kanji of an item's name, which takes the
  // same cache cell in both.
  testsupport::TempFolder first, other;
  gamefolder::ItemRecord item;
  for (auto [f, name] : {std::pair{&first, "鬱"}, std::pair{&other, "鬯"}}) {
    testsupport::WriteEmptyGameFiles(f->Path());
    item.name = Sjis(name);
    gamefolder::WriteFile(*f / "Item.dat", gamefolder::EncodeItems({item}));
  }
  Scene line;
  line.text = Sjis("鬱");
  Scene otherLine = line;
  otherLine.text = Sjis("鬯");
  otherLine.y = 96;
  for (TVnDirectDraw* d : {display.get(), reference.get()}) d->BuildGlyphCache(first.Path());
  ExpectShownAsDrawnWhole(line, "the line");
  ExpectShownAsDrawnWhole(line, "the line");
  for (TVnDirectDraw* d : {display.get(), reference.get()}) d->BuildGlyphCache(other.Path());
  // Both buffers lose the line, so that it is drawn again from the cache.
  ExpectShownAsDrawnWhole(otherLine, "the other folder's kanji in the cell");
  ExpectShownAsDrawnWhole(otherLine, "the other folder's kanji in the cell");
  ExpectShownAsDrawnWhole(line, "the line after the rebuild");
}

TEST_F(WindowKeys, ALineOrFrameReachingOffTheScreenDrawsWhatLiesOnIt) {
  Scene s;
  s.x = 600;  // the last characters lie beyond the right edge
  ExpectShownAsDrawnWhole(s, "a line reaching off");
  EXPECT_FALSE(display->BackBuffer()->DrawWindowFrame({600, 400, 680, 440}, 10, 25));
  EXPECT_FALSE(display->BackBuffer()->DrawWindowFrame({0, 0, 6, 40}, 10, 25)) << "too narrow for its border";
}

}  // namespace
}  // namespace vn::testing
