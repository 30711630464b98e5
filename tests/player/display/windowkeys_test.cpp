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
};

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
    d.PutText(s.x, s.y, s.text, s.colourSet);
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

TEST_F(WindowKeys, ALineOrFrameReachingOffTheScreenDrawsWhatLiesOnIt) {
  Scene s;
  s.x = 600;  // the last characters lie beyond the right edge
  ExpectShownAsDrawnWhole(s, "a line reaching off");
  EXPECT_FALSE(display->BackBuffer()->DrawWindowFrame({600, 400, 680, 440}, 10, 25));
  EXPECT_FALSE(display->BackBuffer()->DrawWindowFrame({0, 0, 6, 40}, 10, 25)) << "too narrow for its border";
}

}  // namespace
}  // namespace vn::testing
