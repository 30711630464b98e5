/*
 * Draws chips, patterns, characters, objects, events and fixed parts through the owner and checks
 * the pixels left behind. The generated pictures give a chip or sprite frame one flat colour, seen
 * on the back buffer as 10 plus the colour number, while 0 marks a pixel not drawn on. Many checks
 * come in pairs: the expected square has its colour, and the count of drawn pixels shows that
 * nothing was painted elsewhere. That count relies on a back buffer cleared to 0. The last two
 * tests flip and read the presented frame instead.
 */
#include <gtest/gtest.h>

#include "player/display/graphiccontrol.h"
#include "player/display/mapcanvas.h"
#include "player/display/owner_fixture.h"
#include "player/formats/location.h"
#include "player/game/gamestate.h"
#include "player/game/world/locationsprites.h"
#include "player/game/world/position.h"
#include "player/game/world/worldmap.h"

namespace vn::testing {
namespace {

class SpriteDrawingTest : public OwnerTest {
 protected:
  SpriteDrawingTest() {
    WritePictureFolder(folder.Path());
    owner->LoadGraphics(folder.Path());
    Back().Clear(0);
  }
  ~SpriteDrawingTest() override {
    // Game state is global and outlives the fixture, so it is reset before the next test starts.
    ResetGameState();
  }

  // True when the 32×32 square at (x, y) of the back buffer shows pattern p.
  bool ShowsPattern(int x, int y, int p) {
    // The chips of a pattern run left to right, then top to bottom; a count of 256 means that a 16
    // by 16 chip is completely filled.
    const int quarters[4][2] = {{0, 0}, {16, 0}, {0, 16}, {16, 16}};
    for (int q = 0; q < 4; ++q) {
      const auto index = static_cast<std::uint8_t>(10 + ChipColour(PatternChip(p, q)));
      if (Count(Back(), Bounds(x + quarters[q][0], y + quarters[q][1], 16, 16), index) != 256) return false;
    }
    return true;
  }
  bool Shows(int x, int y, int size, int colour) {
    return Count(Back(), Bounds(x, y, size, size), static_cast<std::uint8_t>(10 + colour)) == size * size;
  }
  int Drawn() { return 640 * 480 - CountAll(Back(), 0); }
};

TEST_F(SpriteDrawingTest, CharacterCellsByGraphicFacingAndPhase) {
  struct Case {
    int graphic, facing, phase;
    int sheet, cellX, cellY;
  };
  // A sheet holds 16 graphics, eight 64-pixel blocks across in two halves 128 high; within a block
  // the phase picks the column and the facing the row. Graphic 21 is sheet 1, block 5: x = 5 * 64
  // + 1 * 32 = 352, y = 3 * 32 = 96. Graphic 13 is block 5 of the lower half, so y = 128 + 2 * 32
  // = 192.
  const Case cases[] = {
      {21, 3, 1, 1, 352, 96},   // sheet 1, column block 5, top half
      {0, 0, 0, 0, 0, 0},
      {13, 2, 0, 0, 320, 192},  // bottom half of sheet 0
      {63, 1, 1, 3, 480, 160},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.graphic);
    Back().Clear(0);
    const int frame = c.facing * 2 + c.phase;
    EXPECT_EQ(At(owner->CharacterSheet(c.sheet), c.cellX, c.cellY), 10 + CharacterColour(c.graphic, frame));
    owner->DrawCharacter(100, 50, c.graphic, c.facing, c.phase, true);
    EXPECT_TRUE(Shows(100, 50, 32, CharacterColour(c.graphic, frame)));
    EXPECT_EQ(Drawn(), 32 * 32);
  }
}

TEST_F(SpriteDrawingTest, PictureGraphicsDrawTheirMapPattern) {
  struct Case {
    int graphic, pattern;
  };
  // A graphic number is not simply a pattern number: 64 shows pattern 1 and 98 shows 71.
  // Characters and objects must agree on it.
  for (const Case& c : {Case{64, 1}, Case{70, 70}, Case{98, 71}}) {
    SCOPED_TRACE(c.graphic);
    for (bool character : {false, true}) {
      Back().Clear(0);
      if (character) {
        owner->DrawCharacter(64, 96, c.graphic, 2, 1, false);
      } else {
        owner->DrawObject(64, 96, c.graphic, 1, false, true);
      }
      EXPECT_TRUE(ShowsPattern(64, 96, c.pattern));
      EXPECT_EQ(Drawn(), 32 * 32);
    }
  }
}

TEST_F(SpriteDrawingTest, ObjectsComeFromTheSheetOfTheirPhase) {
  owner->DrawObject(0, 0, 17, 0, true, false);
  owner->DrawObject(32, 0, 17, 1, true, false);
  EXPECT_TRUE(Shows(0, 0, 32, ObjectColour(0, 17)));
  EXPECT_TRUE(Shows(32, 0, 32, ObjectColour(1, 17)));
  // Events not turned show the object sheets; turned, or with TurnEvents, the characters.
  Back().Clear(0);
  TVnMapCanvas& canvas = *owner;
  // Facing 3 and phase 1 make character frame 3 * 2 + 1 = 7, whereas the object sheets go by the
  // phase and ignore the facing.
  canvas.DrawEventGraphic(0, 0, 17, 3, 1, false, true);
  canvas.DrawEventGraphic(32, 0, 17, 3, 1, true, true);
  owner->TurnEvents = true;
  canvas.DrawEventGraphic(64, 0, 17, 3, 1, false, true);
  EXPECT_TRUE(Shows(0, 0, 32, ObjectColour(1, 17)));
  EXPECT_TRUE(Shows(32, 0, 32, CharacterColour(17, 7)));
  EXPECT_TRUE(Shows(64, 0, 32, CharacterColour(17, 7)));
}

TEST_F(SpriteDrawingTest, PicturesAreTransparentWherePatternsMayNotBe) {
  // Chips whose every pixel is transparent: a transparent copy leaves the back buffer as it was.
  testsupport::TempFolder other;
  WritePictureFolder(other.Path());
  gamefolder::WritePicture(other.Path(), "MapChip.dat", gamefolder::PictureKind::MapChips,
                           FramesColoured(gamefolder::PictureKind::MapChips, [](int) { return 0; }));
  owner->LoadGraphics(other.Path());
  Back().Clear(0);
  // Colour 0 is loaded as index 10, which a transparent copy skips and an opaque one writes.
  owner->DrawPattern(0, 0, 5, true);
  EXPECT_EQ(Drawn(), 0);
  owner->DrawPattern(0, 0, 5, false);
  EXPECT_EQ(Count(Back(), Bounds(0, 0, 32, 32), 10), 32 * 32);
}

TEST_F(SpriteDrawingTest, OffTheMapAreaAndUnknownNumbersDrawNothing) {
  // Chips and characters partly on the 640×384 map area are drawn when the copy fits the back buffer.
  owner->DrawChip(624, 368, 3, false);
  owner->DrawCharacter(608, 0, 1, 0, 0, false);
  EXPECT_EQ(Drawn(), 16 * 16 + 32 * 32);
  Back().Clear(0);
  owner->DrawChip(-16, 0, 1, false);
  owner->DrawChip(0, 384, 1, false);
  owner->DrawChip(640, 0, 1, false);
  owner->DrawChip(0, 0, -1, false);
  owner->DrawChip(0, 0, 512, false);
  owner->DrawPattern(0, 0, 236, false);
  owner->DrawPattern(0, 0, -1, false);
  owner->DrawCharacter(0, 384, 1, 0, 0, false);
  owner->DrawCharacter(0, 0, 99, 0, 0, false);
  owner->DrawCharacter(0, 0, -1, 0, 0, false);
  // The marker flag is set here, but with ShowMarkers off an unknown graphic leaves not even a
  // box.
  owner->DrawObject(0, 0, 99, 0, false, true);
  owner->DrawObject(0, 0, 255, 0, false, true);
  EXPECT_EQ(Drawn(), 0);
}

TEST_F(SpriteDrawingTest, ChipsBeyondTheFileDrawNothingInAPattern) {
  testsupport::TempFolder other;
  WritePictureFolder(other.Path());
  gamefolder::MapPatterns patterns{};
  // The third entry is the bottom left quarter, hence the one square expected at (0, 16); the bad
  // chips around it must not stop it from being drawn.
  patterns[7] = {-1, 512, 3, 32767};
  gamefolder::WriteMapPatterns(other.Path(), patterns);
  owner->LoadGraphics(other.Path());
  owner->DrawPattern(0, 0, 7, false);
  EXPECT_TRUE(Shows(0, 16, 16, ChipColour(3)));
  EXPECT_EQ(Drawn(), 16 * 16);
}

TEST_F(SpriteDrawingTest, MarkerBoxesAtTheLeftEdge) {
  owner->ShowMarkers = true;
  owner->DrawCharacter(-32, 100, 1, 0, 0, true);
  EXPECT_EQ(Drawn(), 0);  // wholly off: not even the box
  // At −31 the picture reaches outside the back buffer and is left out; of
  // the three outlines only the outer one's right column lies on it.
  owner->DrawCharacter(-31, 100, 1, 0, 0, true);
  // The outer box spans x = -31 to 0. The next one in ends at x = -1, so it adds nothing here.
  EXPECT_EQ(Count(Back(), Bounds(0, 100, 1, 32), 25), 32);
  EXPECT_EQ(Drawn(), 32);
}

TEST_F(SpriteDrawingTest, MarkerBoxesFollowShowMarkersAndTheMarkerFlag) {
  struct Case {
    bool show, marker;
    int drawn;
  };
  // A square outline one pixel thick with side n has 4n - 4 pixels: 124 + 116 + 108 = 348.
  const int outlines = (32 * 4 - 4) + (30 * 4 - 4) + (28 * 4 - 4);
  // The case with both flags on comes last because the pixel checks after the loop read what it
  // left on the back buffer.
  for (const Case& c : {Case{false, true, 0}, Case{true, false, 0}, Case{true, true, outlines}}) {
    Back().Clear(0);
    owner->ShowMarkers = c.show;
    owner->DrawObject(100, 100, 99, 0, false, c.marker);
    EXPECT_EQ(Drawn(), c.drawn) << c.show << c.marker;
  }
  // Outer and inner outline in 25, the middle one in 24.
  EXPECT_EQ(At(Back(), 100, 100), 25);
  EXPECT_EQ(At(Back(), 101, 101), 24);
  EXPECT_EQ(At(Back(), 102, 102), 25);
  EXPECT_EQ(At(Back(), 103, 103), 0);
  EXPECT_EQ(At(Back(), 131, 131), 25);
}

TEST_F(SpriteDrawingTest, SpritesFollowTheDrawingOrigin) {
  DrawingOrigin = {5, -3};
  owner->DrawCharacter(10, 10, 2, 0, 0, true);
  EXPECT_TRUE(Shows(15, 7, 32, CharacterColour(2, 0)));
  EXPECT_EQ(Drawn(), 32 * 32);
}

TEST_F(SpriteDrawingTest, LocationsGivePositionFacingAndThePhase) {
  // A screen is 20 tiles wide, so tile 43 is column 3, row 2, drawn at 3 * 32 = 96 and 2 * 32 =
  // 64.
  TVnLocation at = PlaceLocation(0, 2 * 20 + 3);  // tile (3, 2)
  at.Facing = kLeft;
  // The two calls below take no phase of their own; this global gives the left-facing character
  // frame 7 and the event object sheet 1.
  AnimationPhase = 1;
  DrawCharacterAt(*owner, at, 9, true);
  DrawEventGraphicAt(*owner, PlaceLocation(0, 0), 9, false, true);
  EXPECT_TRUE(Shows(96, 64, 32, CharacterColour(9, 7)));
  EXPECT_TRUE(Shows(0, 0, 32, ObjectColour(1, 9)));
}

TEST_F(SpriteDrawingTest, FixedPartsAtTheirPlaces) {
  // In the hexadecimal rows quoted below the top bit is the leftmost pixel: 0C00 sets columns 4
  // and 5, so x = 204 is ink and 203 is background.
  owner->DrawCursorArrow(200, 300);
  EXPECT_EQ(At(Back(), 204, 300), 25);  // CURSOR row 0: 0C00
  EXPECT_EQ(At(Back(), 203, 300), 10);  // opaque
  owner->DrawHpMaxMp();
  EXPECT_EQ(At(Back(), 520, 248), 25);  // HPMAXMP row 0 starts with C6
  EXPECT_EQ(At(Back(), 522, 248), 10);
  // With its left edge at x = 300, a row of 03FF has six clear pixels first, which puts the first
  // ink at 306.
  owner->DrawFin();
  EXPECT_EQ(At(Back(), 306, 181), 25);  // FIN row 0: 03FF…
  EXPECT_EQ(At(Back(), 300, 181), 0);   // transparent
  owner->DrawSkullIcon(0, 400, 1);      // inverted: SKULL row 1 0FC0
  EXPECT_EQ(At(Back(), 4, 401), 10);
  EXPECT_EQ(At(Back(), 0, 401), 25);
  owner->DrawCursor(400, 0, 0);
  owner->DrawCursor(420, 0, 1);
  EXPECT_EQ(At(Back(), 402, 0), 24);  // the cross's outline
  EXPECT_EQ(At(Back(), 400, 0), 0);   // transparent
  EXPECT_EQ(At(Back(), 427, 0), 24);  // the circle's top
  EXPECT_EQ(At(Back(), 427, 7), 0);   // its hole
}

TEST_F(SpriteDrawingTest, TheMarksAreTheirQuadrantsMirrored) {
  TVnDDSurface& parts = owner->PartsSheet();
  struct Case {
    int which, x, y;
    std::uint8_t index;
  };
  // A mark is 15 pixels wide and high and mirrored about column 7 and row 7, so x pairs with 14 -
  // x: 2 with 12 in the cross, 4 with 10 in the circle. Column 15 and row 15 lie outside the mark
  // and hold the background index 10.
  const Case cases[] = {
      {0, 0, 0, 10},  {0, 2, 0, 24},  {0, 12, 0, 24}, {0, 0, 12, 24}, {0, 7, 7, 25}, {0, 14, 14, 10},
      {0, 13, 13, 24}, {0, 15, 7, 10}, {0, 7, 15, 10}, {1, 7, 0, 24},  {1, 4, 4, 24}, {1, 10, 10, 24},
      {1, 7, 7, 10},  {1, 0, 7, 24},  {1, 14, 7, 24}, {1, 7, 14, 24}, {1, 6, 1, 25},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(At(parts, 96 + c.x, 16 * c.which + c.y), c.index) << c.which << " " << c.x << "," << c.y;
  }
}

// The map and its events drawn through the canvas interface reach the screen.
TEST_F(SpriteDrawingTest, MapCanvasDrawsTheHerosScreen) {
  HeroLocation = PlaceLocation(33, 0);  // screen (1, 1)
  WorldMap.fill(0);
  // Screens are stored one after another with 20 * 12 = 240 tiles each. Tile 11 * 20 + 19 is the
  // last one, drawn at (19 * 32, 11 * 32) = (608, 352).
  const std::size_t screen = 33 * 240;
  WorldMap[screen + 0] = 70;
  WorldMap[screen + 11 * 20 + 19] = 235;
  WorldMap[screen + 1] = 236;  // no pattern
  DrawMapScreen(WorldMap, *owner);
  owner->DrawEventGraphic(64, 0, 70, 2, 0, false, true);
  // Drawing changes the back buffer; the flip is what brings the frame to the presenter that the
  // checks below read.
  owner->Display().Flip();

  auto shows = [&](int x, int y, int p) {
    for (int q = 0; q < 4; ++q) {
      const int px = x + 16 * (q % 2), py = y + 16 * (q / 2);
      if (shown->Index(px, py) != 10 + ChipColour(PatternChip(p, q))) return false;
      if (shown->Index(px + 15, py + 15) != 10 + ChipColour(PatternChip(p, q))) return false;
    }
    return true;
  };
  EXPECT_TRUE(shows(0, 0, 70));
  EXPECT_TRUE(shows(608, 352, 235));
  EXPECT_TRUE(shows(96, 32, 0));
  EXPECT_EQ(shown->Index(32, 0), 0);
  EXPECT_TRUE(shows(64, 0, 70));
}

// The same tiles drawn again after another folder's patterns were read show
// the new patterns.
TEST_F(SpriteDrawingTest, TheMapScreenFollowsNewPatterns) {
  HeroLocation = PlaceLocation(0, 0);
  WorldMap.fill(0);
  WorldMap[0] = 70;
  const auto topLeft = [&] {
    DrawMapScreen(WorldMap, *owner);
    owner->Display().Flip();
    return shown->Index(0, 0);
  };
  EXPECT_EQ(topLeft(), 10 + ChipColour(PatternChip(70, 0)));
  testsupport::TempFolder other;
  WritePictureFolder(other.Path());
  gamefolder::MapPatterns patterns{};
  patterns[70] = {3, 3, 3, 3};
  gamefolder::WriteMapPatterns(other.Path(), patterns);
  owner->LoadGraphics(other.Path());
  // Were the two colours equal, the last check would pass even with the old tile still showing.
  ASSERT_NE(ChipColour(3), ChipColour(PatternChip(70, 0)));
  EXPECT_EQ(topLeft(), 10 + ChipColour(3));
}

}  // namespace
}  // namespace vn::testing
