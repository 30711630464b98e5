/*
 * Moves the view to the next screen and shakes it, each in a single Run call that waits between
 * its own frames. Every frame copies the picture now shown, shifted by a strip, and draws just the
 * row or column of tiles needed to fill the gap. Tiles take their shift as an argument, while
 * events, vehicles and the hero take it from DrawingOrigin. The hero's location is already on the
 * new screen while the old picture still slides away.
 */
#include "player/game/world/scroll.h"

#include <cstdint>

#include "player/display/characterscreen.h"
#include "player/display/directdraw.h"
#include "player/display/graphiccontrol.h"
#include "player/game/gameswitches.h"
#include "player/game/records/party.h"
#include "player/game/rpg.h"
#include "player/game/world/event.h"
#include "player/game/world/locationsprites.h"
#include "player/game/world/position.h"
#include "player/game/world/worldmap.h"
#include "player/input/inputcontrol.h"
#include "player/music/music.h"
#include "player/platform/timer.h"

namespace vn {

namespace {

constexpr int kStrip = 16;
constexpr std::uint32_t kScrollStepMs = 5, kShakeHalfMs = 40;
constexpr int kScreenWidth = kScreenTilesX * kTilePixels, kScreenHeight = kScreenTilesY * kTilePixels;

// The drawing origin for the length of one drawing; (0, 0) again afterwards.
class OriginShift {
 public:
  OriginShift(int x, int y) { DrawingOrigin = {x, y}; }
  // Goes back to (0, 0) and not to the previous origin, so shifts must not be nested.
  ~OriginShift() { DrawingOrigin = {}; }
  OriginShift(const OriginShift&) = delete;
  OriginShift& operator=(const OriginShift&) = delete;
};

// Which of the tiles of a row or column a drawing covers.
struct Line {
  bool column;
  int index;
  bool Holds(const TVnLocation& l) const { return (column ? l.TileX : l.TileY) == index; }
};

// The active events and parked vehicles of `screen` standing in `line`, at
// their normal pixel positions (the caller sets the origin). With
// `firstOnly`, only the first event of each tile, if active.
void DrawThingsInLine(const TVnLocation& screen, Line line, bool firstOnly) {
  const TVnEventList& list = ScreenEventList(Game->EventBuffers(), screen);
  for (const auto& event : list) {
    if (!event->Active || !line.Holds(event->Location)) continue;
    // FindEventAtTile gives nothing when the first event on the tile is inactive, so an active one
    // behind it is then not drawn either.
    if (firstOnly && FindEventAtTile(list, event->Location.TileX, event->Location.TileY) != event.get()) continue;
    const TVnEventPage& page = event->Page();
    DrawEventGraphicAt(*GraphicControl, event->Location, page.Graphic(), event->Running, page.Move() != kStandStill);
  }
  // A boarded vehicle is not parked and is left out. A ship on the airship's tile is skipped too,
  // so only the airship shows there.
  if (Party.TravelMode != kByShip && SameScreen(ShipLocation, screen) && line.Holds(ShipLocation) &&
      !SamePlace(ShipLocation, AirshipLocation)) {
    DrawEventGraphicAt(*GraphicControl, ShipLocation, Party.ShipGraphic, false, true);
  }
  if (Party.TravelMode != kByAirship && SameScreen(AirshipLocation, screen) && line.Holds(AirshipLocation)) {
    DrawEventGraphicAt(*GraphicControl, AirshipLocation, Party.AirshipGraphic, false, true);
  }
}

void DrawTilesInLine(const TVnLocation& screen, Line line, int dx, int dy) {
  const int count = line.column ? kScreenTilesY : kScreenTilesX;
  for (int n = 0; n < count; ++n) {
    const int tx = line.column ? line.index : n, ty = line.column ? n : line.index;
    const int pattern = GetTile(WorldMap, screen.ScreenIndex(), tx, ty);
    if (pattern < kPatternCount) GraphicControl->DrawPattern(tx * kTilePixels + dx, ty * kTilePixels + dy, pattern, false);
  }
}

void MaskAndFlip() {
  TVnDirectDraw& display = GraphicControl->Display();
  display.BackBuffer()->MaskViewBorders();
  display.Flip();
}

// How far the view moves in one step: opposite to the hero's way.
TPoint StepShift(int facing) {
  switch (facing) {
    case kUp:
      return {0, kStrip};
    case kDown:
      return {0, -kStrip};
    case kLeft:
      return {kStrip, 0};
    default:
      return {-kStrip, 0};
  }
}

// Copies the view as shown onto the back buffer, moved by `shift`; the strip
// that leaves the view is not copied.
void CopyShownView(TPoint shift) {
  TVnDirectDraw& display = GraphicControl->Display();
  TRect source{16, 16, 624, 368};
  // With a shift of -16 in x, the source starts at 32 and lands at 16. Its right end, 624, lands
  // at 608, which leaves 608..624 for the newly drawn line.
  if (shift.x > 0) source.right -= shift.x;
  if (shift.x < 0) source.left -= shift.x;
  if (shift.y > 0) source.bottom -= shift.y;
  if (shift.y < 0) source.top -= shift.y;
  display.BackBuffer()->BltFastRect(source.left + shift.x, source.top + shift.y, *display.Primary(), source, false);
}

}  // namespace

TVnScrollTask::~TVnScrollTask() {
  // Run holds up the loop for the whole scroll, so the game timer's clock is restarted when the
  // task goes.
  if (Game) Game->Timer().RestartClock();
}

bool TVnScrollTask::Run(int&, bool&) {
  // Kept before the step, for drawing the old edge and for AfterScreenChange.
  const TVnLocation old = HeroLocation;
  StepLocation(HeroLocation, HeroLocation.Facing);
  const int facing = HeroLocation.Facing;
  // Holding Shift skips the slide and changes the screen at once.
  const bool slide = (InputControl->Current[kButtons] & kButtonShift) == 0;
  const bool eventsSlideIn = slide && GameSwitches.DrawEventsWhileScrolling;
  TVnEventList& newList = ScreenEventList(Game->EventBuffers(), HeroLocation);
  // Events that slide in need their pages chosen before the first line is drawn. Otherwise the
  // same two calls wait until after the slide; either way they run once, and in this order.
  if (eventsSlideIn) {
    Game->AfterScreenChange(old);
    SelectPages(newList);
  }
  if (slide) {
    const bool vertical = facing == kUp || facing == kDown;
    const int steps = vertical ? kScreenHeight / kStrip : kScreenWidth / kStrip;
    const TPoint shift = StepShift(facing);
    // Where the new screen lies relative to the old one.
    const TPoint away{facing == kRight ? kScreenWidth : facing == kLeft ? -kScreenWidth : 0,
                      facing == kDown ? kScreenHeight : facing == kUp ? -kScreenHeight : 0};
    const int last = vertical ? kScreenTilesY - 1 : kScreenTilesX - 1;
    // The old screen's edge line and the new screen's first line, both on the side the hero crosses.
    const bool entersFromFar = facing == kUp || facing == kLeft;
    Clock& clock = GraphicControl->Display().GetClock();
    for (int s = 1; s <= steps; ++s) {
      const std::uint32_t start = clock.Now();
      CopyShownView(shift);
      // The copied picture moves one strip per step, but newly drawn lines need the whole distance
      // since the start.
      const int ox = shift.x * s, oy = shift.y * s;
      if (s == 1) {
        // Going right, this is the old screen's last column; going up, its row 0.
        const Line edge{!vertical, entersFromFar ? 0 : last};
        DrawTilesInLine(old, edge, ox, oy);
        {
          OriginShift origin(ox, oy);
          DrawThingsInLine(old, edge, false);
        }
        // Takes out the hero's new tile and puts in the old one, so the hero appears where it
        // left. Later steps carry it along with the copied view.
        OriginShift origin(ox + PixelX(old) - PixelX(HeroLocation), oy + PixelY(old) - PixelY(HeroLocation));
        DrawCharacterAt(*GraphicControl, HeroLocation, Party.LeaderGraphic, true);
      } else {
        const int i = (s - 2) / 2;
        const Line line{!vertical, entersFromFar ? last - i : i};
        const int nx = ox + away.x, ny = oy + away.y;
        DrawTilesInLine(HeroLocation, line, nx, ny);
        if (eventsSlideIn) {
          OriginShift origin(nx, ny);
          DrawThingsInLine(HeroLocation, line, false);
        }
      }
      MaskAndFlip();
      // Counted from the start of the step, so the time spent drawing is part of the 5 ms.
      WaitSince(clock, start, kScrollStepMs);
    }
  }
  if (!eventsSlideIn) {
    Game->AfterScreenChange(old);
    SelectPages(newList);
  }
  return false;
}

bool TVnShakeTask::Run(int&, bool&) {
  if (SoundControl) SoundControl->PlayDamageSe();
  TVnDirectDraw& display = GraphicControl->Display();
  Clock& clock = display.GetClock();
  const auto drawColumn = [](int column, int dx) {
    const Line line{true, column};
    DrawTilesInLine(HeroLocation, line, dx, 0);
    OriginShift origin(dx, 0);
    DrawThingsInLine(HeroLocation, line, true);
    if (HeroLocation.TileX == column) DrawCharacterAt(*GraphicControl, HeroLocation, Party.LeaderGraphic, true);
  };
  // Two swings of two halves at 40 ms each, so about 160 ms in one call.
  for (int n = 0; n < 2; ++n) {
    std::uint32_t start = clock.Now();
    display.BackBuffer()->BltFastRect(16, 16, *display.Primary(), TRect{32, 16, 624, 368}, false);
    // The view has moved 16 pixels left, and the last column, drawn with the same shift, fills the
    // gap on the right.
    drawColumn(kScreenTilesX - 1, -kStrip);
    MaskAndFlip();
    WaitSince(clock, start, kShakeHalfMs);
    start = clock.Now();
    display.BackBuffer()->BltFastRect(32, 16, *display.Primary(), TRect{16, 16, 608, 368}, false);
    // The view is back in place, so column 0 is drawn unshifted to restore the strip lost on the
    // left.
    drawColumn(0, 0);
    MaskAndFlip();
    WaitSince(clock, start, kShakeHalfMs);
  }
  return false;
}

}  // namespace vn
