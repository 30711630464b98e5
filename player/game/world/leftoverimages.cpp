/*
 * Keeps pictures of events that have changed, each frozen as it looked when it was recorded, and
 * drops them once something stands on their tile. The list owns its entries and keeps them in the
 * order they were added.
 */
#include "player/game/world/leftoverimages.h"

#include "player/display/mapcanvas.h"
#include "player/game/rpg.h"
#include "player/game/world/event.h"

namespace vn {

void TVnGarbageList::Add(const TVnLocation& location, int graphic, bool running, bool transparentPattern) {
  auto item = std::make_unique<TVnGarbage>();
  item->Location = location;
  item->Graphic = graphic;
  // A copy of the shared phase, so the picture stops walking while the others go on.
  item->Phase = AnimationPhase;
  item->Running = running;
  item->TransparentPattern = transparentPattern;
  items_.push_back(std::move(item));
}

void TVnGarbageList::Clear() {
  while (!items_.empty()) items_.pop_back();
}

void TVnGarbageList::RemoveTouched(const TVnEventList& heroScreen) {
  // Runs from the back, so an erase shifts only entries already looked at.
  for (std::size_t i = items_.size(); i-- > 0;) {
    const TVnLocation& at = items_[i]->Location;
    if (SamePlace(at, HeroLocation) || FindEventAt(heroScreen, at) >= 0) items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void TVnGarbageList::Draw(TVnMapCanvas& canvas, bool enabled) const {
  if (!enabled) return;
  for (std::size_t i = items_.size(); i-- > 0;) {
    const TVnGarbage& g = *items_[i];
    canvas.DrawEventGraphic(PixelX(g.Location), PixelY(g.Location), g.Graphic, g.Location.Facing, g.Phase, g.Running,
                            g.TransparentPattern);
  }
}

void RemoveTouched() {
  // Without a running game there are no event lists to compare with, so nothing is removed.
  if (Game) GarbageList.RemoveTouched(ScreenEventList(Game->EventBuffers(), HeroLocation));
}

}  // namespace vn
