// What the display knows of what changed: the parts it presents, and the
// drawings on the back buffer that wait until its pixels are needed.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "player/display/cellkeys.h"
#include "player/display/display_fixture.h"

namespace vn::testing {
namespace {

// Cells are 16 pixels square and numbered row by row, 40 to a row. Cell 41 is therefore row 1,
// column 1, at 16,16, and cell 1199 is row 29, column 39, at 624,464.
TEST(ChangedRects, RunsOfCellsJoinedDownwards) {
  struct Case {
    const char* what;
    std::vector<int> cells;  // that changed
    std::vector<TRect> rects;
  };
  // Runs join downwards when they cover the same columns in adjacent rows. Cells 5 and 45 do, but
  // with 46 added the lower run is 32 pixels wide and stays a rectangle of its own.
  const Case cases[] = {
      {"nothing", {}, {}},
      {"one cell", {41}, {{16, 16, 32, 32}}},
      {"a run in a row", {0, 1, 2}, {{0, 0, 48, 16}}},
      {"the same run in the rows below joins", {5, 45, 85}, {{80, 0, 96, 48}}},
      {"another run below does not", {5, 45, 46}, {{80, 0, 96, 16}, {80, 16, 112, 32}}},
      {"two runs in a row, each joined", {0, 3, 40, 43}, {{0, 0, 16, 32}, {48, 0, 64, 32}}},
      {"a gap of a row splits", {1, 81}, {{16, 0, 32, 16}, {16, 32, 32, 48}}},
      {"the last cell", {1199}, {{624, 464, 640, 480}}},
  };
  for (const Case& c : cases) {
    CellKeys now, shown;
    for (int cell : c.cells) now.Set(cell, 1);
    std::vector<TRect> rects;
    TakeChangedRects(now, shown, rects);
    EXPECT_EQ(rects, c.rects) << c.what;
    EXPECT_EQ(now.All(), shown.All()) << c.what << ": the shown keys are taken over";
    EXPECT_TRUE(now == shown) << c.what;
    // The list still holds the first call's rectangles here, so an empty result shows both that
    // nothing differs any more and that the call replaces the list instead of adding to it.
    TakeChangedRects(now, shown, rects);
    EXPECT_TRUE(rects.empty()) << c.what;
  }
}

// Keys are compared by row without reading them; every way of writing them
// keeps that comparison true to the keys.
TEST(CellKeysCompared, EveryWriteIsSeenAndUndoingItIsToo) {
  CellKeys a, b;
  EXPECT_TRUE(a == b);
  // The fields are what, opaque, positional and the source x and y. The three writes cover an
  // opaque fill, an opaque copy whose source position counts, and a write that leaves some of what
  // lies below.
  const CellWrite fill{7, true, false, 0, 0}, copy{9, true, true, 3, 5}, keyed{11, false, true, 0, 0};
  for (const CellWrite& w : {fill, copy, keyed}) {
    // The rectangle is off the cell grid on purpose: x 8 to 200 touches columns 0 to 12 and y 20
    // to 70 touches rows 1 to 4, so both wholly and partly covered cells are written. Update and
    // Apply must arrive at the same keys.
    a.Update({8, 20, 200, 70}, w);
    b.Apply({8, 20, 200, 70}, w, [](const TRect&) {});
    EXPECT_EQ(a.All(), b.All());
    EXPECT_TRUE(a == b);
  }
  const int cell = 2 * kKeyCellColumns + 5;
  const std::uint64_t was = a[cell];
  a.Set(cell, was + 1);
  EXPECT_FALSE(a == b);
  EXPECT_FALSE(a.SameRow(b, 2));
  EXPECT_TRUE(a.SameRow(b, 1));
  // Putting the old key back must restore equality, so a mere mark that the row was written would
  // not be enough for the comparison.
  a.Set(cell, was);
  EXPECT_TRUE(a == b);
  // Two keys trading places in a row.
  a.Set(cell, b[cell + 1]);
  // The second key is read from b because a's first cell is already overwritten. The row now holds
  // the same keys in another order, which a plain sum over the row would miss.
  a.Set(cell + 1, b[cell]);
  ASSERT_NE(b[cell], b[cell + 1]);
  EXPECT_FALSE(a.SameRow(b, 2));
  std::uint64_t counter = 0;
  b.Forget(counter);
  // Copying one row makes that row equal, while the whole still differs because Forget changed b's
  // keys in other rows too.
  a.CopyRow(b, 2);
  EXPECT_TRUE(a.SameRow(b, 2));
  EXPECT_FALSE(a == b);
}

// A key over a list of drawing steps must change with each field of a step, with the number of
// steps and with their order, or two different frames could pass for the same one.
TEST(StepsKeyCompared, EachPartOfAStepAndTheirOrderCount) {
  struct Step {
    CellWrite write;
    TRect target;
    std::uint64_t grid;
  };
  const Step base{{7, true, true, 3, 5}, {16, 32, 640, 480}, 2};
  const auto keyOf = [](std::initializer_list<Step> steps) {
    StepsKey key;
    for (const Step& s : steps) key.Add(s.write, s.target, s.grid);
    return key;
  };
  // Two equal steps are used so that a way of combining that cancels repeats, such as a plain
  // exclusive or, would show up in the comparisons below.
  const StepsKey baseKey = keyOf({base, base});
  EXPECT_EQ(baseKey, keyOf({base, base}));
  const auto changed = [&](auto change) {
    Step s = base;
    change(s);
    return s;
  };
  // Each case alters one field of the base step and leaves the rest alone, so a failure names the
  // field that the key ignores. A field added to the step needs a case here.
  const std::pair<const char*, Step> cases[] = {
      {"what", changed([](Step& s) { s.write.what = 8; })},
      {"opaque", changed([](Step& s) { s.write.opaque = false; })},
      {"positional", changed([](Step& s) { s.write.positional = false; })},
      {"source x", changed([](Step& s) { s.write.sourceX = 4; })},
      {"source y", changed([](Step& s) { s.write.sourceY = 6; })},
      {"left", changed([](Step& s) { s.target.left = 0; })},
      {"top", changed([](Step& s) { s.target.top = 48; })},
      {"right", changed([](Step& s) { s.target.right = 624; })},
      {"bottom", changed([](Step& s) { s.target.bottom = 464; })},
      {"grid", changed([](Step& s) { s.grid = 3; })},
  };
  // The altered step is tried in second and in first place, and then the two orders are compared
  // with each other.
  for (const auto& [what, step] : cases) {
    EXPECT_NE(keyOf({base, step}), baseKey) << what;
    EXPECT_NE(keyOf({step, base}), baseKey) << what;
    EXPECT_NE(keyOf({base, step}), keyOf({step, base})) << what << ": order";
  }
  EXPECT_NE(keyOf({base}), baseKey) << "count";
  EXPECT_NE(keyOf({}), keyOf({base})) << "count";
  // No two targets share a key, whichever sides hold which values.
  const int sides[] = {0, 16, 48, 464, 624};
  // Five values for each of four sides give 625 targets, among them empty ones and ones whose left
  // lies beyond their right. They are compared as about 195,000 pairs, and the first clash ends
  // the test.
  std::vector<StepsKey> keys;
  for (int l : sides) {
    for (int t : sides) {
      for (int r : sides) {
        for (int b : sides) keys.push_back(keyOf({{base.write, {l, t, r, b}, base.grid}}));
      }
    }
  }
  for (std::size_t i = 0; i < keys.size(); ++i) {
    for (std::size_t j = i + 1; j < keys.size(); ++j) ASSERT_NE(keys[i], keys[j]) << i << " and " << j;
  }
}

class ChangeTracking : public DisplayTest {
 protected:
  ChangeTracking() {
    // The rectangles are copied out during the call, and each presented frame replaces those of
    // the one before, so tests must look at them before the next frame.
    shown->SetObserver([this](const PresentedFrame& f) { presented.assign(f.changed.begin(), f.changed.end()); });
  }
  // The observer holds a pointer to this object, and the base class that owns the presenter is
  // destroyed later, so the observer has to be taken off first.
  ~ChangeTracking() override { shown->SetObserver(nullptr); }

  // What the presenter holds is what the front buffer holds.
  void ExpectShownIsFront() {
    SurfaceLock front(*display->Primary());
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        // One stale pixel is enough to fail. Returning at once avoids up to 307,200 messages for a
        // frame that is wrong throughout.
        if (shown->Index(x, y) != front.Row(y)[x]) {
          ADD_FAILURE() << "stale at " << x << "," << y;
          return;
        }
      }
    }
  }

  std::unique_ptr<TVnDDSurface> Sheet(std::uint8_t index) {
    auto sheet = std::make_unique<TVnDDSurface>(*display, 64, 64);
    sheet->Clear(index);
    return sheet;
  }

  std::vector<TRect> presented;
};

// Every frame is drawn completely, background included, so the display must compare results and
// cannot go by which areas were drawn on.
TEST_F(ChangeTracking, AFrameDrawnAgainPresentsOnlyWhatMoved) {
  auto sprite = Sheet(40);
  const auto frame = [&](int spriteX) {
    Back().FillRect({0, 0, 640, 480}, 24);
    Back().BltFastRect(spriteX, 100, *sprite, {0, 0, 32, 32}, false);
    display->Flip();
  };
  frame(100);
  frame(100);  // both buffers hold the frame
  frame(100);
  EXPECT_TRUE(presented.empty());
  // At 100 the sprite covers 100 to 132, at 104 it covers 104 to 136. Both touch the cells from 96
  // to 144, so one square of three by three cells is expected.
  frame(104);
  // The cells the sprite left and entered: x 96..144, y 96..144.
  EXPECT_EQ(presented, (std::vector<TRect>{{96, 96, 144, 144}}));
  ExpectShownIsFront();
  // The buffer drawn on now last held the sprite at 100, yet nothing may be presented: what counts
  // is the difference from what is shown, not from this buffer's older content.
  frame(104);
  EXPECT_TRUE(presented.empty());
  ExpectShownIsFront();
}

TEST_F(ChangeTracking, ACursorGoingBackAndForthPresentsEachLookOnce) {
  // A window with a cursor that blinks and moves between two places, each
  // look held for one to three frames: more ways of drawing one look over
  // another than the frames remembered.
  auto cursor = Sheet(40);
  const std::array<TRect, 3> places = {TRect{80, 80, 96, 96}, TRect{80, 112, 96, 128}, TRect{}};  // the last: hidden
  const auto frame = [&](std::size_t look) {
    Back().FillRect({0, 0, 640, 480}, 24);
    Back().FillRect({64, 64, 256, 160}, 30);
    const TRect& at = places[look];
    if (at.right > 0) Back().BltFastRect(at.left, at.top, *cursor, {0, 0, 16, 16}, false);
    display->Flip();
  };
  // The cursor starts hidden, and two frames bring both buffers to that look before the changes
  // are counted.
  std::size_t look = 2;
  frame(look);
  frame(look);
  // Neighbouring entries differ, as does the first from the starting look, so each entry is a real
  // change. Together they go through all six ways from one look to another.
  const std::array<std::size_t, 12> looks = {0, 2, 0, 2, 1, 0, 1, 2, 1, 2, 0, 1};
  for (std::size_t i = 0; i < looks.size(); ++i) {
    const std::size_t was = look;
    look = looks[i];
    for (std::size_t held = 0; held < 1 + i % 3; ++held) {
      frame(look);
      SCOPED_TRACE(::testing::Message() << "change " << i << ", frame " << held);
      std::vector<TRect> expected;
      // On the first frame of a look the place left and the place entered are expected, a hidden
      // cursor adding none. On the frames after it the list stays empty.
      for (const std::size_t place : {was, look}) {
        if (held == 0 && places[place].right > 0) expected.push_back(places[place]);
      }
      // Rectangles are reported from the top down, but the cursor may move up. Going from place 1
      // to place 0 collects top 112 before top 80, so the expected list is sorted.
      std::sort(expected.begin(), expected.end(), [](const TRect& a, const TRect& b) { return a.top < b.top; });
      EXPECT_EQ(presented, expected);
      for (std::size_t place = 0; place < 2; ++place) {
        EXPECT_EQ(shown->Index(places[place].left + 3, places[place].top + 3), place == look ? 40 : 30);
      }
      ExpectShownIsFront();
    }
  }
}

TEST_F(ChangeTracking, AWaitingDrawingCopiesItsSourceAsItWasWhenDrawn) {
  auto sheet = Sheet(40);
  auto gone = Sheet(41);
  Back().BltFastRect(0, 0, *sheet, {0, 0, 16, 16}, false);
  Back().BltFastRect(16, 0, *gone, {0, 0, 16, 16}, true);
  // The copy has not been needed yet, so a display that read the sheet as late as the flip would
  // show 50 instead of 40.
  sheet->Clear(50);
  { SurfaceLock lock(*sheet); }  // written through a lock as well
  // The source is destroyed while its drawing may still be waiting, so the drawing must be carried
  // out or its pixels kept before the surface goes.
  gone.reset();
  display->Flip();
  EXPECT_EQ(shown->Index(0, 0), 40);
  EXPECT_EQ(shown->Index(16, 0), 41);
  ExpectShownIsFront();
}

TEST_F(ChangeTracking, ReadingTheBackBufferSeesEveryDrawing) {
  Back().FillRect({0, 0, 640, 480}, 3);
  Back().FillRect({8, 8, 24, 24}, 4);  // across four cells
  EXPECT_EQ(At(Back(), 8, 8), 4);
  EXPECT_EQ(At(Back(), 7, 8), 3);
  // The front buffer reading the back buffer.
  display->Primary()->BltFastRect(0, 0, Back(), {0, 0, 32, 32}, false);
  // Right and bottom edges are exclusive, so 23,23 is the last pixel of the square filled from 8
  // to 24. It proves that the waiting fills were carried out before the copy read them.
  EXPECT_EQ(At(*display->Primary(), 23, 23), 4);
}

TEST_F(ChangeTracking, CopiesFromTheFrontBufferAlignedOrNot) {
  auto numbered = std::make_unique<TVnDDSurface>(*display, 640, 480);
  {
    SurfaceLock lock(*numbered);
    for (int y = 0; y < 480; ++y) {
      // The pattern gives a different index at each shift tried below: 16 to the right adds 112
      // modulo 200, 16 up takes away 48, and 3,5 adds 36. A copy from the wrong place therefore
      // shows.
      for (int x = 0; x < 640; ++x) lock.Row(y)[x] = static_cast<std::uint8_t>(30 + (x * 7 + y * 3) % 200);
    }
  }
  // The first two shifts move by whole cells, so contents can be followed cell by cell. The third
  // puts parts of several source cells into one target cell.
  for (const TPoint shift : {TPoint{16, 0}, TPoint{0, -16}, TPoint{3, 5}}) {
    Back().BltFastAll(0, 0, *numbered, false);
    display->Flip();
    // The picture is drawn again on the new back buffer, so the area outside the shifted copy is
    // known as well.
    Back().BltFastAll(0, 0, *numbered, false);
    Back().BltFastRect(16 + shift.x, 16 + shift.y, *display->Primary(), {16, 16, 608, 352}, false);
    display->Flip();
    ExpectShownIsFront();
    EXPECT_EQ(shown->Index(100 + shift.x, 100 + shift.y), At(*numbered, 100, 100)) << shift.x << "," << shift.y;
  }
  // Within the back buffer itself.
  Back().BltFastRect(40, 40, Back(), {32, 32, 96, 96}, false);
  display->Flip();
  ExpectShownIsFront();

  // A cell that got another cell's content moved by a few pixels does not
  // count as holding that cell's content.
  Back().BltFastAll(0, 0, *numbered, false);
  display->Flip();
  Back().BltFastRect(19, 21, *display->Primary(), {16, 16, 608, 352}, false);
  // After the shifted copy, pixel 32,32 comes from 29,27 and has index 114. This drawing must
  // replace it with 190, the index at 16,16, and must not be skipped as already in place.
  Back().BltFastRect(32, 32, *numbered, {16, 16, 32, 32}, false);
  EXPECT_EQ(At(Back(), 32, 32), At(*numbered, 16, 16));
}

TEST_F(ChangeTracking, CellsUnderAKeyAreTheCallersPromiseForThatAddressOnly) {
  // A sheet of four cells, each of one colour: 40, 41, 42 and 43.
  auto sheet = std::make_unique<TVnDDSurface>(*display, 64, 16);
  {
    SurfaceLock lock(*sheet);
    for (int x = 0; x < 64; ++x) {
      for (int y = 0; y < 16; ++y) lock.Row(y)[x] = static_cast<std::uint8_t>(40 + x / 16);
    }
  }
  using Cell = TVnDDSurface::CellSource;
  std::vector<Cell> map = {{0, 0}, {16, 0}, {32, 0}};
  std::vector<Cell> other = {{48, 0}, {48, 0}, {48, 0}};
  // A key other than 0 promises that the cells at this vector's address are the same as when that
  // key was last used with it. Whoever changes the cells must pass a new key.
  const auto frame = [&](const std::vector<Cell>& cells, std::uint64_t key) {
    Back().FillRect({0, 0, 640, 480}, 24);
    Back().BltCells(32, 32, *sheet, cells, 3, key);
    display->Flip();
  };
  frame(map, 1);
  frame(map, 1);
  frame(map, 1);
  EXPECT_TRUE(presented.empty());
  EXPECT_EQ(shown->Index(32 + 16, 32), 41);

  map[1] = {48, 0};  // changed, and under a new key
  frame(map, 2);
  EXPECT_EQ(presented, (std::vector<TRect>{{48, 32, 64, 48}}));
  EXPECT_EQ(shown->Index(48, 32), 43);

  // The same key for other cells elsewhere promises nothing.
  frame(other, 2);
  // The key is again 2, but the vector is another one. Going by the key alone would have kept
  // index 40 here from the earlier map.
  EXPECT_EQ(shown->Index(32, 32), 43);
  EXPECT_EQ(shown->Index(64, 32), 43);
  // Nor does no key.
  other[2] = {0, 0};
  frame(other, 0);
  // The vector was changed in place and passed with key 0, so its cells have to be read afresh:
  // the third one, at x 64, turns from 43 to 40.
  EXPECT_EQ(shown->Index(64, 32), 40);
  ExpectShownIsFront();
}

TEST_F(ChangeTracking, WaitingTextDrawsItsGlyphsAsTheyWereWhenDrawn) {
  TVnDDSurface& icons = *display->IconSurface();
  std::array<std::uint8_t, 16 * 16> triangle{};
  {
    // The icon's pixels are saved before anything changes them, and the block ends the lock before
    // the surface is used for drawing text.
    SurfaceLock lock(icons);
    for (int y = 0; y < 16; ++y) std::copy_n(lock.Row(y), 16, triangle.begin() + y * 16);
  }
  ASSERT_NE(std::count(triangle.begin(), triangle.end(), triangle[0]), 256) << "an icon of one colour shows nothing";
  display->PutText(32, 0, "\xEB\xBE", 0);  // the triangle icon
  // Text drawn from the icon surface as late as the flip would come out as a plain square of index
  // 50.
  icons.Clear(50);
  display->Flip();
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) ASSERT_EQ(shown->Index(32 + x, y), triangle[static_cast<std::size_t>(y * 16 + x)]);
  }
  // The test wiped the display's own icon surface, so the icons are drawn again before it ends.
  display->DrawIcons();
}

TEST_F(ChangeTracking, APaletteChangeAloneNamesNoPixels) {
  Back().FillRect({0, 0, 640, 480}, 12);
  display->Flip();
  // The count is taken after the flip, so the one further present can come from the palette change
  // alone. No second flip is made.
  const int presents = shown->PresentCount();
  Palette().SetGrey();
  EXPECT_EQ(shown->PresentCount(), presents + 1);  // shown at once
  EXPECT_TRUE(presented.empty());
}

TEST_F(ChangeTracking, ACellDrawnOnTheFlyFollowsAChangeOfFont) {
  const std::string character = "\x82\xa0";  // あ, in colour set 1: drawn on the fly
  // The count of index 10 in the 16 by 16 box measures how heavy the character is. The background
  // is cleared to 0 first, so strokes from an earlier call do not add to it.
  const auto ink = [&] {
    Back().FillRect({0, 0, 640, 480}, 0);
    display->RenderGlyph(100, 100, character, 1);
    return Count(Back(), Bounds(100, 100, 16, 16), 10);
  };
  display->FullGlyphFont().SetFont(display->GetFontName(), false);
  const int thin = ink();
  ASSERT_GT(thin, 0);
  // Drawing the same character twice lets a remembered result come into play before the font
  // changes.
  EXPECT_EQ(ink(), thin);
  // The font's name stays the same and just the weight changes, so a remembered cell that is
  // matched by character or name alone would still come out thin.
  display->FullGlyphFont().SetFont(display->GetFontName(), true);
  EXPECT_GT(ink(), thin) << "drawn bold";
}

}  // namespace
}  // namespace vn::testing
