/*
 * Checks drawing on surfaces and the display that owns the screen buffers, by reading pixels back
 * and by asking the memory presenter what it was shown. Copies and lines are shifted by the global
 * DrawingOrigin, while fills and bitmap resources are not; the fixture resets the origin after
 * each test. Surfaces register with their display in order of creation, and that order decides how
 * lost ones are restored. CanDraw is the call that starts a restore, so a frame begins by asking
 * it. The last test builds its own display in order to watch it being destroyed.
 */
#include "player/display/directdraw.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "player/display/bitmapresources.h"
#include "player/display/display_fixture.h"

namespace vn::testing {
namespace {

using Surfaces = DisplayTest;

// A surface whose pixel (x, y) holds x + y * width, skipping 10 so that a
// transparent copy of it copies everything.
std::unique_ptr<TVnDDSurface> Numbered(TVnDirectDraw& display, int w, int h) {
  // Values run from 30 to 229 and repeat after 200 pixels. An 8×8 surface therefore has no two
  // pixels alike, but in a 16×16 one pixel (8, 12) is number 200 and holds 30 again, like (0, 0).
  auto s = std::make_unique<TVnDDSurface>(display, w, h);
  SurfaceLock lock(*s);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) lock.Row(y)[x] = static_cast<std::uint8_t>(30 + (x + y * w) % 200);
  }
  return s;
}

// New surfaces start as colour 0 whatever memory they are given, including
// memory a surface just freed after drawing on it, small and large alike.
TEST_F(Surfaces, NewSurfacesStartAsZerosInReusedMemory) {
  // Three sizes and three rounds make it likely that the allocator hands back a block just freed.
  for (const auto& [w, h] : {std::pair{8, 8}, std::pair{100, 60}, std::pair{512, 256}}) {
    for (int round = 0; round < 3; ++round) {
      auto used = std::make_unique<TVnDDSurface>(*display, w, h);
      used->Clear(0xEE);
      // The filled surface must be gone before the next is made, or its memory could not be
      // reused.
      used.reset();
      auto fresh = std::make_unique<TVnDDSurface>(*display, w, h);
      ASSERT_EQ(Count(*fresh, {0, 0, w, h}, 0), w * h) << w << "x" << h << " round " << round;
    }
  }
}

TEST_F(Surfaces, CopiesOpaqueAndTransparent) {
  auto sprite = std::make_unique<TVnDDSurface>(*display, 4, 2);
  {
    // The lock lives in its own scope so that it has ended before the copies below read the
    // sprite.
    SurfaceLock lock(*sprite);
    const std::uint8_t rows[2][4] = {{10, 20, 10, 21}, {22, 10, 23, 10}};
    for (int y = 0; y < 2; ++y) std::copy_n(rows[y], 4, lock.Row(y));
  }
  Back().Clear(5);
  ASSERT_TRUE(Back().BltFastAll(100, 50, *sprite, true));
  ASSERT_TRUE(Back().BltFastAll(200, 50, *sprite, false));
  const std::uint8_t transparent[2][4] = {{5, 20, 5, 21}, {22, 5, 23, 5}};
  const std::uint8_t opaque[2][4] = {{10, 20, 10, 21}, {22, 10, 23, 10}};
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(At(Back(), 100 + x, 50 + y), transparent[y][x]) << x << "," << y;
      EXPECT_EQ(At(Back(), 200 + x, 50 + y), opaque[y][x]) << x << "," << y;
    }
  }
  // The transparent copy changed 4 pixels, those not holding 10, and the opaque one all 8.
  EXPECT_EQ(Count(Back(), {0, 0, 640, 480}, 5), 640 * 480 - 4 - 8);

  // Part of a source, shifted by the drawing origin.
  auto numbered = Numbered(*display, 8, 8);
  DrawingOrigin = {3, -2};
  // Right and bottom of the source are exclusive, so this is 3×3 pixels. With the origin they land
  // at (10 + 3, 12 - 2) = (13, 10) and end at (15, 12), which leaves column 16 untouched.
  ASSERT_TRUE(Back().BltFastRect(10, 12, *numbered, {2, 3, 5, 6}, false));
  EXPECT_EQ(At(Back(), 13, 10), At(*numbered, 2, 3));
  EXPECT_EQ(At(Back(), 15, 12), At(*numbered, 4, 5));
  EXPECT_EQ(At(Back(), 16, 12), 5);
}

TEST_F(Surfaces, CopyReachingOutsideFailsWholeAndFillsIgnoreTheOrigin) {
  auto full = std::make_unique<TVnDDSurface>(*display, 640, 480);
  full->Clear(7);
  auto tile = Numbered(*display, 16, 16);
  Back().Clear(1);

  // Moves a copy as large as the screen 16 pixels off the left edge. Copies are not clipped: one
  // that does not fit returns false and changes no pixel.
  DrawingOrigin = {-16, 0};
  EXPECT_FALSE(Back().BltFastAll(0, 0, *full, false));
  EXPECT_EQ(Count(Back(), {0, 0, 640, 480}, 1), 640 * 480);
  Back().FillRect({0, 0, 4, 4}, 9);  // at (0, 0), not (−16, 0)
  EXPECT_EQ(Count(Back(), {0, 0, 4, 4}, 9), 16);
  // The cases below give absolute places, so the origin has to be zero again.
  DrawingOrigin = {};

  struct Case {
    int x, y;
    TRect source;
    bool ok;
  } cases[] = {
      {624, 464, {0, 0, 16, 16}, true},   // flush with the bottom-right corner
      {625, 0, {0, 0, 16, 16}, false},    // one column past the right edge
      {0, 465, {0, 0, 16, 16}, false},    // one row past the bottom
      {-1, 0, {0, 0, 16, 16}, false},
      {0, 0, {0, 0, 17, 16}, false},      // source rectangle wider than the source
      {0, 0, {-1, 0, 4, 4}, false},
      {0, 0, {4, 4, 4, 8}, false},        // empty
      {0, 0, {5, 0, 4, 4}, false},        // reversed
      {2147483600, 0, {0, 0, 16, 16}, false},  // no overflow into a valid place
  };
  for (const Case& c : cases) {
    // Cleared for each case, because a copy that succeeded leaves its pixels behind.
    Back().Clear(1);
    EXPECT_EQ(Back().BltFastRect(c.x, c.y, *tile, c.source, false), c.ok) << c.x << "," << c.y;
    if (!c.ok) {
      EXPECT_EQ(Count(Back(), {0, 0, 640, 480}, 1), 640 * 480) << c.x << "," << c.y;
    }
  }
  // Fills too fill nothing when they reach outside.
  Back().Clear(1);
  // One column too wide, as 640 is the largest right edge. The next rectangle is empty, with left
  // equal to right.
  Back().FillRect({630, 0, 641, 10}, 2);
  Back().FillRect({10, 10, 10, 20}, 2);
  EXPECT_EQ(Count(Back(), {0, 0, 640, 480}, 1), 640 * 480);
}

TEST_F(Surfaces, OverlappingCopyWithinOneSurface) {
  auto s = Numbered(*display, 8, 1);
  std::vector<std::uint8_t> before;
  for (int x = 0; x < 8; ++x) before.push_back(At(*s, x, 0));
  // Source and target share columns 2 to 5. A plain copy from left to right would overwrite pixel
  // 2 before reading it, and pixel 4 would end up with the value of pixel 0 instead of pixel 2.
  ASSERT_TRUE(s->BltFastRect(2, 0, *s, {0, 0, 6, 1}, false));
  for (int x = 2; x < 8; ++x) EXPECT_EQ(At(*s, x, 0), before[static_cast<std::size_t>(x - 2)]);
}

TEST_F(Surfaces, LinesAndOutlines) {
  Back().Clear(0);
  DrawingOrigin = {1, 2};
  // Direction 0 runs right and 1 runs down, followed by length and colour. The origin turns (10,
  // 10) into (11, 12).
  Back().DrawLine(10, 10, 0, 5, 3);  // (11..15, 12)
  Back().DrawLine(10, 20, 1, 4, 4);  // (11, 22..25)
  Back().DrawLine(30, 30, 2, 4, 5);  // nothing
  // Starts at 638 + 1 = 639, so only one of its 5 pixels would fit; lines are dropped whole, like
  // copies.
  Back().DrawLine(638, 0, 0, 5, 6);  // reaches past the edge: nothing
  DrawingOrigin = {};
  EXPECT_EQ(Count(Back(), {11, 12, 16, 13}, 3), 5);
  EXPECT_EQ(Count(Back(), {11, 22, 12, 26}, 4), 4);
  // Only the 5 + 4 pixels of the first two lines were drawn.
  EXPECT_EQ(Count(Back(), {0, 0, 640, 480}, 0), 640 * 480 - 9);

  Back().Clear(0);
  Back().FrameRect({10, 10, 42, 42}, 7);
  for (int i = 10; i <= 41; ++i) {
    EXPECT_EQ(At(Back(), i, 10), 7);
    EXPECT_EQ(At(Back(), i, 41), 7);
    EXPECT_EQ(At(Back(), 10, i), 7);
    EXPECT_EQ(At(Back(), 41, i), 7);
  }
  // Four sides of 32 pixels share their corners: 4 * 32 - 4 = 124.
  EXPECT_EQ(Count(Back(), {0, 0, 640, 480}, 7), 4 * 31);
  EXPECT_EQ(At(Back(), 11, 11), 0);
  EXPECT_EQ(At(Back(), 42, 10), 0);
}

TEST_F(Surfaces, MaskViewBordersLeavesOnlyTheView) {
  Back().Clear(12);
  Back().MaskViewBorders();
  // The view is 608×352, with borders of 16 pixels at the left, top and right and 112 at the
  // bottom. The borders become colour 0.
  EXPECT_EQ(Count(Back(), {16, 16, 624, 368}, 12), 608 * 352);
  EXPECT_EQ(Count(Back(), {0, 0, 640, 480}, 0), 640 * 480 - 608 * 352);
}

TEST_F(Surfaces, LockGivesPixelsWithPitch) {
  auto s = std::make_unique<TVnDDSurface>(*display, 38, 3);
  SurfaceDescription d;
  ASSERT_TRUE(s->Lock(d));
  EXPECT_EQ(d.width, 38);
  EXPECT_EQ(d.height, 3);
  EXPECT_GE(d.pitch, 38);
  // The last pixel, (37, 2). Rows are pitch bytes apart, and the pitch may be larger than the
  // width, so 2 * 38 + 37 could hit another pixel.
  d.pixels[2 * d.pitch + 37] = 99;
  s->Unlock();
  auto copy = std::make_unique<TVnDDSurface>(*display, 38, 3);
  // The copy has to step through both surfaces by their pitch for the 99 to arrive in the same
  // place.
  ASSERT_TRUE(copy->BltFastAll(0, 0, *s, false));
  EXPECT_EQ(At(*copy, 37, 2), 99);
  EXPECT_EQ(Count(*copy, {0, 0, 38, 3}, 0), 38 * 3 - 1);
}

TEST_F(Surfaces, ASurfaceThatCannotBeMadeDrawsNothing) {
  // Zero width, negative height, and a width too large to be made.
  for (auto [w, h] : {std::pair{0, 10}, {10, -1}, {100000, 10}}) {
    TVnDDSurface bad(*display, w, h);
    SurfaceDescription d;
    EXPECT_FALSE(bad.Exists());
    EXPECT_FALSE(bad.Lock(d));
    EXPECT_EQ(d.pixels, nullptr);
    EXPECT_FALSE(bad.BltFastAll(0, 0, Back(), false));
    // A surface that does not exist fails as a source as well as a target.
    EXPECT_FALSE(Back().BltFastRect(0, 0, bad, {0, 0, 1, 1}, false));
    // These return nothing to check; the test is that they do no harm.
    bad.Clear(3);
    bad.FillRect({0, 0, 1, 1}, 3);
    bad.DrawBitmapResource(0, 0, "CURSOR", false);
  }
}

// The resource pixels as the program's bitmap gives them, by hex rows.
TEST_F(Surfaces, BitmapResourcesAreWrittenWithoutTheOrigin) {
  const BitmapResource* cursor = FindBitmapResource("CURSOR");
  ASSERT_NE(cursor, nullptr);
  EXPECT_TRUE(cursor->Bit(4, 0));   // 0C00: bits 4 and 5 of row 0
  EXPECT_FALSE(cursor->Bit(3, 0));
  EXPECT_TRUE(cursor->Bit(0, 7));   // FFF8
  // The leftmost column is the highest bit. FFF8 begins with 13 ones, columns 0 to 12, so 13 is
  // the first clear one.
  EXPECT_FALSE(cursor->Bit(13, 7));

  auto s = std::make_unique<TVnDDSurface>(*display, 40, 40);
  s->Clear(0);
  DrawingOrigin = {5, 5};
  s->DrawBitmapResource(2, 3, "CURSOR", false);
  s->DrawBitmapResource(20, 3, "CURSOR", true);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const bool ink = cursor->Bit(x, y);
      // Set bits are drawn in 25 and clear bits in 10, and the last argument swaps the two. The
      // pixels lie at (2, 3) although the origin is (5, 5).
      ASSERT_EQ(At(*s, 2 + x, 3 + y), ink ? 25 : 10) << x << "," << y;
      ASSERT_EQ(At(*s, 20 + x, 3 + y), ink ? 10 : 25) << x << "," << y;
    }
  }
  // The first column right of the bitmap and, next, the first row below it are untouched.
  EXPECT_EQ(At(*s, 18, 3), 0);
  EXPECT_EQ(At(*s, 2, 19), 0);

  // Placed partly off the surface: only what lies on it.
  s->Clear(0);
  s->DrawBitmapResource(30, 30, "CURSOR", true);
  // Unlike copies, resources are clipped: 10×10 of the 16×16 pixels fit, and nothing else changes.
  EXPECT_EQ(Count(*s, {30, 30, 40, 40}, 0), 0);
  EXPECT_EQ(Count(*s, {0, 0, 40, 40}, 0), 40 * 40 - 100);

  // An unknown name throws instead of drawing nothing.
  EXPECT_THROW(s->DrawBitmapResource(0, 0, "ARROW", false), std::invalid_argument);
}

TEST_F(Surfaces, ResourcesHaveTheirSizes) {
  const struct {
    const char* name;
    int width, height;
  } sizes[] = {{"TRIANGLE", 16, 16}, {"DROPDOWN", 16, 16}, {"SKULL", 16, 16},
               {"HPMAXMP", 96, 8},   {"FIN", 38, 21},      {"CURSOR", 16, 16}};
  for (const auto& size : sizes) {
    const BitmapResource* r = FindBitmapResource(size.name);
    ASSERT_NE(r, nullptr) << size.name;
    EXPECT_EQ(r->width, size.width);
    EXPECT_EQ(r->height, size.height);
  }
  // FIN's last row 070070870C: columns 36 and 37 are set, 38 lies outside.
  const BitmapResource* fin = FindBitmapResource("FIN");
  // Ten hex digits give 40 bits for 38 columns. The last byte, 0C, covers columns 32 to 39, and
  // its two ones fall on 36 and 37.
  EXPECT_TRUE(fin->Bit(36, 20));
  EXPECT_TRUE(fin->Bit(37, 20));
  EXPECT_FALSE(fin->Bit(38, 20));
}

using Display = DisplayTest;

TEST_F(Display, MakesItsSurfacesInOrderAndStartsBlack) {
  const struct {
    TVnDDSurface* surface;
    int width, height;
  } expected[] = {{display->Primary(), 640, 480},     {display->BackBuffer(), 640, 480},
                  {display->GlyphScratch(), 16, 16},  {display->KanjiCache(), 640, 480},
                  {display->HalfCache(), 384, 64},    {display->IconSurface(), 48, 32}};
  ASSERT_EQ(display->SurfaceCount(), 6);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(display->GetSurface(i), expected[i].surface) << i;
    EXPECT_EQ(expected[i].surface->Width(), expected[i].width) << i;
    EXPECT_EQ(expected[i].surface->Height(), expected[i].height) << i;
  }
  EXPECT_TRUE(display->BackBuffer()->Borrowed());
  EXPECT_FALSE(display->Primary()->Borrowed());
  EXPECT_EQ(display->GetSurface(6), nullptr);
  EXPECT_EQ(display->GetPalette(1), nullptr);
  EXPECT_EQ(display->GetPalette(0), display->Palette());

  auto mine = std::make_unique<TVnDDSurface>(*display, 3, 3);
  // A surface adds itself at the end of the display's list and leaves it when destroyed.
  EXPECT_EQ(display->GetSurface(6), mine.get());
  mine.reset();
  EXPECT_EQ(display->SurfaceCount(), 6);

  // Making the display has already shown one black frame, which later counts include.
  EXPECT_EQ(shown->PresentCount(), 1);
  EXPECT_EQ(shown->ColourAt(320, 240), (MemoryPresenter::Colour{0, 0, 0}));
}

TEST_F(Display, IconsAreDrawnInBothColourSets) {
  TVnDDSurface& icons = *display->IconSurface();
  const char* names[] = {"TRIANGLE", "DROPDOWN", "SKULL"};
  for (int i = 0; i < 3; ++i) {
    const BitmapResource* r = FindBitmapResource(names[i]);
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        ASSERT_EQ(At(icons, 16 * i + x, y), r->Bit(x, y) ? 25 : 10) << names[i];
        // The lower row holds the same icons with ink and ground swapped.
        ASSERT_EQ(At(icons, 16 * i + x, 16 + y), r->Bit(x, y) ? 10 : 25) << names[i];
      }
    }
  }
}

TEST_F(Display, FlipShowsTheBackBufferOnlyWhileActive) {
  Back().Clear(0);
  Back().FillRect({0, 0, 1, 1}, 255);
  display->Flip();
  EXPECT_EQ(shown->PresentCount(), 2);
  EXPECT_EQ(shown->Index(0, 0), 255);
  EXPECT_EQ(shown->ColourAt(0, 0), (MemoryPresenter::Colour{255, 255, 255}));
  // Flip brings the back buffer to the primary surface too, not just to the presenter.
  EXPECT_EQ(At(*display->Primary(), 0, 0), 255);

  // In the background nothing is shown; drawing goes on.
  app.SetActive(false);
  Back().FillRect({0, 0, 1, 1}, 3);
  display->Flip();
  EXPECT_EQ(shown->PresentCount(), 2);
  EXPECT_EQ(shown->Index(0, 0), 255);
  EXPECT_EQ(At(Back(), 0, 0), 3);
  // Being in the background holds back Flip only; CanDraw still allows drawing.
  EXPECT_TRUE(display->CanDraw());

  app.SetActive(true);
  display->Flip();
  EXPECT_EQ(shown->Index(0, 0), 3);

  display->FlipToGDISurface();
  EXPECT_EQ(shown->DialogCount(), 1);
}

TEST_F(Display, LostSurfacesAreRestoredInOrderOnce) {
  auto sheet = std::make_unique<TVnDDSurface>(*display, 32, 32);
  std::vector<int> order;
  for (int i = 0; i < display->SurfaceCount(); ++i) {
    TVnDDSurface* s = display->GetSurface(i);
    if (s == display->IconSurface()) {
      // The icons keep their own redraw; count it without losing it.
      auto redraw = s->OnRestore;
      // The old handler is captured by value, since this assignment replaces it. Without calling
      // it the icons would come back undrawn.
      s->OnRestore = [&order, i, redraw](TVnDDSurface& self) {
        order.push_back(i);
        redraw(self);
      };
    } else {
      s->OnRestore = [&order, i](TVnDDSurface&) { order.push_back(i); };
    }
  }
  // Wipes the icons, so that finding them later proves the restore redrew them.
  display->IconSurface()->Clear(0);
  EXPECT_TRUE(display->CanDraw());
  EXPECT_TRUE(order.empty());

  shown->Lose();
  EXPECT_TRUE(display->Primary()->IsLost());
  EXPECT_TRUE(sheet->IsLost());
  EXPECT_TRUE(display->CanDraw());  // the frame of the restore still draws
  // Creation order, with the sheet last as number 6.
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_FALSE(sheet->IsLost());
  // The corner of SKULL in the swapped row: a clear bit, so 25 and not 10.
  EXPECT_EQ(At(*display->IconSurface(), 32, 16), 25);  // icons redrawn
  EXPECT_TRUE(display->CanDraw());
  // With nothing lost any more, the second CanDraw ran no handler.
  EXPECT_EQ(order.size(), 7u);

  // While the display cannot be shown again, every frame is skipped and
  // retried; the other surfaces wait with it.
  order.clear();
  shown->SetRestorable(false);
  shown->Lose();
  EXPECT_FALSE(display->CanDraw());
  EXPECT_FALSE(display->CanDraw());
  // One restore that worked above, and one failed try for each of the two CanDraw calls.
  EXPECT_EQ(shown->RestoreCount(), 3);
  const int presents = shown->PresentCount();
  display->Flip();
  EXPECT_EQ(shown->PresentCount(), presents);
  shown->SetRestorable(true);
  EXPECT_TRUE(display->CanDraw());
  EXPECT_FALSE(display->Primary()->IsLost());
}

TEST_F(Display, RestoreHandlersCannotNestOrFlip) {
  bool canDrawInside = true;
  int presentsInside = -1;
  int fired = 0;
  auto sheet = std::make_unique<TVnDDSurface>(*display, 8, 8);
  // The handler tries the three calls that could start a restore or a present again. While
  // Restoring is true CanDraw gives false, Flip shows nothing and RestoreSurfaces does not run the
  // handler a second time.
  sheet->OnRestore = [&](TVnDDSurface&) {
    ++fired;
    EXPECT_TRUE(display->Restoring());
    canDrawInside = display->CanDraw();
    const int before = shown->PresentCount();
    display->Flip();
    display->RestoreSurfaces();
    presentsInside = shown->PresentCount() - before;
  };
  shown->Lose();
  EXPECT_TRUE(display->CanDraw());
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(canDrawInside);
  EXPECT_EQ(presentsInside, 0);
  EXPECT_FALSE(display->Restoring());

  // A handler that throws leaves the display able to restore again.
  sheet->OnRestore = [](TVnDDSurface&) { throw std::runtime_error("redraw failed"); };
  shown->Lose();
  // The exception passes out through CanDraw, yet the restoring mark must be cleared on the way,
  // or later restores would be refused as nested.
  EXPECT_THROW(display->CanDraw(), std::runtime_error);
  EXPECT_FALSE(display->Restoring());
}

// Stands apart from the fixture because the display has to be destroyed in the middle of the test,
// with its clock and records still there to read.
TEST(DisplayLifetime, DestroyingFadesOutAndLeavesBothBuffersBlack) {
  ManualClock clock(0);
  Application app;
  auto presenter = std::make_unique<MemoryPresenter>();
  // The presenter goes with the display: what it is shown is recorded as it comes.
  std::vector<std::uint8_t> lastGameRed;
  bool lastFrameBlack = false;
  presenter->SetObserver([&](const PresentedFrame& f) {
    lastGameRed.push_back(f.palette[25].red);
    // Starts afresh for each frame, so after the end it speaks for the last one alone.
    lastFrameBlack = true;
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) lastFrameBlack = lastFrameBlack && f.pixels[y * f.pitch + x] == 0;
    }
  });
  auto display = std::make_unique<TVnDirectDraw>(std::move(presenter), app, clock);
  std::array<std::uint8_t, 48> colours{};
  colours.fill(15);
  display->Palette()->SetGameColours(colours);
  display->Palette()->ApplyMode();
  display->BackBuffer()->Clear(25);
  display->Flip();
  // Now the shown picture holds 25 and the back buffer 24, so neither is black before the display
  // goes.
  display->BackBuffer()->Clear(24);
  // A surface someone else owns outlives the display harmlessly.
  auto leftover = std::make_unique<TVnDDSurface>(*display, 16, 16);

  // Drops the frames shown during setup, leaving only those of the destruction.
  lastGameRed.clear();
  display.reset();
  EXPECT_GE(clock.Now(), 320u);
  ASSERT_EQ(lastGameRed.size(), 17u);  // 16 fade steps, then the flip of the black back buffer
  // The first fade step still has full colours, 15 * 17 = 255, and the sixteenth has none.
  EXPECT_EQ(lastGameRed.front(), 0xFF);
  EXPECT_EQ(lastGameRed[15], 0x00);
  EXPECT_TRUE(lastFrameBlack);
  // The display released the surface it did not own, which now refuses to copy like one that was
  // never made.
  EXPECT_FALSE(leftover->Exists());
  EXPECT_FALSE(leftover->BltFastAll(0, 0, *leftover, false));
}

}  // namespace
}  // namespace vn::testing
