/*
 * Checks the screen slide, the shake and the images that events leave behind. The two effects are
 * judged by their pixels: a test copies the shown view, runs the effect task to its end and
 * compares the result with a reference picture. Leftover images are checked through a recording
 * canvas and through frames of the running game, since they disappear as the hero and events move.
 */
#include <gtest/gtest.h>

#include "player/display/directdraw.h"
#include "player/game/world/field_fixture.h"
#include "player/game/world/scroll.h"
#include "support/recordingcanvas.h"
#include "support/surfacepixels.h"

namespace vn::testing {
namespace {

using ScrollTest = FieldTest;

// The shown view, row by row.
std::vector<std::uint8_t> ShownView() {
  // Reads the primary surface, so a picture drawn to the back buffer counts only after a flip. The
  // copied part is 352 rows of 608 bytes and leaves out the border around the view.
  TVnDDSurface& front = *GraphicControl->Display().Primary();
  SurfaceLock lock(front);
  std::vector<std::uint8_t> v;
  for (int y = 16; y < 368; ++y) v.insert(v.end(), lock.Row(y) + 16, lock.Row(y) + 624);
  return v;
}

// Runs one of the effect tasks to its end, as the main stack would.
template <typename T>
void RunEffect(TVnTaskStack& stack) {
  // Run is called once and must return false, which means finished; the task is then deleted here.
  T& task = stack.Push<T>();
  int ticks = 0;
  bool yield = false;
  EXPECT_FALSE(task.Run(ticks, yield));
  delete &task;
}

TEST_F(ScrollTest, TheSlideEndsWithTheNewScreenWhereTheMapDrawsIt) {
  for (int dir : {kRight, kDown, kLeft, kUp}) {
    SCOPED_TRACE(dir);
    // Each screen in its own stripes, so a misplaced line shows.
    for (int y = 0; y < kScreenTilesY; ++y) {
      for (int x = 0; x < kScreenTilesX; ++x) {
        SetTile(At(2, 1, x, y), (x + y) % 2 ? kSea : kWoods);
        SetTile(At(1, 2, x, y), x % 3 ? kSea : kGrass);
      }
    }
    // Each start lies on the edge tile that the direction leads across, so the next step changes
    // the screen.
    const TVnLocation start = dir == kRight ? At(1, 1, 19, 6)
                              : dir == kDown ? At(1, 1, 4, 11)
                              : dir == kLeft ? At(2, 1, 0, 6)
                                             : At(1, 2, 4, 0);
    HeroLocation = start;
    HeroLocation.Facing = static_cast<std::uint8_t>(dir);
    // A frame without keys shows the old screen first, so that the slide has a picture to start
    // from.
    Period();
    RunEffect<TVnScrollTask>(game->TaskStack());
    const std::vector<std::uint8_t> slid = ShownView();
    // The normal map drawing of the new screen, without the hero.
    TVnDirectDraw& display = *&GraphicControl->Display();
    DrawMapScreen(WorldMap, *GraphicControl);
    // The reference needs the same masked borders and a flip before ShownView can read it.
    display.BackBuffer()->MaskViewBorders();
    display.Flip();
    EXPECT_TRUE(slid == ShownView());
    EXPECT_FALSE(SameScreen(HeroLocation, start));
  }
}

TEST_F(ScrollTest, TheShakeTakesItsTimeAndLeavesThePictureAsItWas) {
  HeroLocation = At(1, 1, 19, 6);
  // Sea in the first and last columns marks both sides of an otherwise even screen, so a picture
  // left shifted sideways would differ.
  SetTile(At(1, 1, 0, 3), kSea);
  SetTile(At(1, 1, 19, 2), kSea);
  Period();
  const std::vector<std::uint8_t> before = ShownView();
  const TVnLocation hero = HeroLocation;
  const std::uint32_t start = clock.Now();
  RunEffect<TVnShakeTask>(game->TaskStack());
  EXPECT_GE(clock.Now() - start, 160u);
  EXPECT_TRUE(before == ShownView());
  EXPECT_TRUE(SamePlace(HeroLocation, hero));
  // The shake must put the origin back, or later drawing would be displaced.
  EXPECT_EQ(DrawingOrigin.x, 0);
}

TEST_F(ScrollTest, LeftoverImagesStayUntilTouchedAndGoWithTheScreen) {
  const TVnLocation a = At(1, 1, 11, 6), b = At(1, 1, 3, 3);
  GarbageList.Add(a, 5, false, false);
  // Set between the first and second Add: an image keeps the phase of the moment it was added, so
  // the second one is recorded with phase 1.
  AnimationPhase = 1;
  GarbageList.Add(b, 6, true, true);
  GarbageList.Add(b, 7, false, false);
  testsupport::RecordingCanvas canvas;
  GarbageList.Draw(canvas, false);
  EXPECT_TRUE(canvas.events.empty());
  GarbageList.Draw(canvas, true);
  ASSERT_EQ(canvas.events.size(), 3u);
  EXPECT_EQ(canvas.events[0].graphic, 7);  // the oldest last, on top
  EXPECT_EQ(canvas.events[1].phase, 1);
  EXPECT_TRUE(canvas.events[1].turned);
  EXPECT_EQ(canvas.events[2].graphic, 5);
  EXPECT_EQ(canvas.events[2].x, 11 * 32);

  Period({dik::kRight});  // the hero steps onto the first one
  // The first period starts the step and the image is still there; it goes in the next period,
  // once the hero has arrived.
  EXPECT_EQ(GarbageList.Items().size(), 3u);
  Period();
  EXPECT_EQ(GarbageList.Items().size(), 2u);
  AddEvent(b, 1);  // an event standing on the other two
  Period();
  EXPECT_TRUE(GarbageList.Items().empty());

  GarbageList.Add(b, 6, false, false);
  // From the last column the step right changes the screen, which drops the image at `b` although
  // nothing touched it.
  HeroLocation = At(1, 1, 19, 6);
  Period({dik::kRight});
  Frame({dik::kLeftShift});
  EXPECT_TRUE(GarbageList.Items().empty());
}

TEST_F(ScrollTest, AnEventTurningIntoAFixedPictureLeavesItsImage) {
  TVnEvent& e = AddEvent(At(1, 1, 3, 3), 1, kRandomWalk);
  e.Pages[1].Header = {kNoItemCondition, 0, kNoFlagCondition, 0, 0, 70, 0, 0};  // holds whatever the gold
  // Away from its home tile 3, so the image at tile 5 shows that the place was copied before the
  // event went home.
  e.Location.TileX = 5;
  game->TaskStack().Clear();  // no moves meanwhile
  SelectEventPage(e);
  ASSERT_EQ(e.CurrentPage, 1);
  ASSERT_EQ(GarbageList.Items().size(), 1u);
  EXPECT_EQ(GarbageList.Items()[0]->Location.TileX, 5);
  EXPECT_EQ(GarbageList.Items()[0]->Graphic, 1);
  EXPECT_TRUE(GarbageList.Items()[0]->TransparentPattern);
}

}  // namespace
}  // namespace vn::testing
