/*
 * Keeps the map's events: chooses the page that applies to each, puts events at their home, finds
 * them by place or trigger, draws them and queues the touched ones. Page 0 is the fallback and
 * gives the home place, while later pages apply when their conditions hold. A location leads to
 * its event list in two steps, first the buffer of its block and then the screen's list inside
 * that buffer.
 */
#include "player/game/world/event.h"

#include <algorithm>

#include "player/display/mapcanvas.h"
#include "player/game/records/eventflags.h"
#include "player/game/records/item.h"
#include "player/game/records/party.h"
#include "player/game/records/eventflags.h"
#include "player/game/world/leftoverimages.h"
#include "player/game/world/worldmap.h"

namespace vn {

namespace {

constexpr int kBlockSide = 8;

// Whether every condition of page 1..3 holds for the party as it is now.
bool ConditionsHold(const TVnEventPage& page) {
  // A condition left unset is passed over, and those that are set must hold together. Gold equal
  // to the minimum is enough.
  const int gold = page.MinGold();
  if (gold != kNoGoldCondition && Gold < gold) return false;
  const int flag = page.Flag();
  if (flag != kNoFlagCondition && !IsEventFlagSet(flag)) return false;
  if (!Party.HasMembers(page.MemberMask())) return false;
  const int item = page.Item();
  // An item counts whether it is carried or worn by the party.
  if (item != kNoItemCondition && Belongings.FindItem(item) < 0 && !Party.IsEquippedByParty(item)) return false;
  return true;
}

}  // namespace

// SelectEventPage skips such a page, so a later page with no condition set never displaces page 0.
bool TVnEventPage::IsBlank() const {
  return Item() == kNoItemCondition && MemberMask() == 0 && Flag() == kNoFlagCondition && MinGold() == kNoGoldCondition;
}

void TVnEventList::Clear() {
  // The touch queue holds plain pointers, so each event must leave it before clear() destroys the
  // events.
  for (const auto& event : items_) TouchEventQueue.Forget(event.get());
  items_.clear();
}

// Blocks are 8 screens wide and high and numbered 0 to 15, four to a row, with coordinates
// wrapping at 32. Screen (13, 22) gives 1 + 2 * 4 = 9, and so does screen (45, 22).
int BlockOfScreen(int screenX, int screenY) { return (screenX & 31) / kBlockSide + (screenY & 31) / kBlockSide * 4; }

int BlockOf(const TVnLocation& location) { return BlockOfScreen(location.ScreenX, location.ScreenY); }

void ClearAllEventLists(TVnEventBuffer& buffer) {
  for (auto& list : buffer.Lists) ClearEventList(list);
}

void ResetEventPages(TVnEventBuffer& buffer) { ResetEventPagesExcept(buffer, nullptr); }

// The event given as except keeps its pages, place and flags as they are; null spares none.
void ResetEventPagesExcept(TVnEventBuffer& buffer, const TVnEvent* except) {
  for (auto& list : buffer.Lists) {
    for (const auto& event : list) {
      if (event.get() == except) continue;
      for (auto& page : event->Pages) {
        // Copies the header back from the stream, dropping changes made to it since. This must
        // precede PutAtHome, which reads the home place from page 0's header.
        std::copy_n(buffer.Stream.begin() + page.Offset, page.Header.size(), page.Header.begin());
      }
      PutAtHome(*event);
      SetMoveStart(*event);
      event->Active = true;
      event->Running = false;
    }
  }
}

// Takes the column from the low three bits and the row from bits 5 to 7: index 98 gives column 2,
// row 3 and so list 26. Bits 3 and 4 are ignored, so the buffer must already be that of the right
// block.
TVnEventList& GetScreenList(TVnEventBuffer& buffer, int screenIndex) {
  const int x = screenIndex & 7, y = (screenIndex >> 5) & 7;
  return buffer.Lists[static_cast<std::size_t>(y * kBlockSide + x)];
}

TVnEventList& ScreenEventList(TVnEventBuffers& buffers, const TVnLocation& location) {
  return GetScreenList(buffers[static_cast<std::size_t>(BlockOf(location))], location.ScreenIndex());
}

std::span<const std::uint8_t> GetScriptData(const TVnEvent& event) { return event.Buffer->Stream; }

void PutAtHome(TVnEvent& event) {
  const TVnEventPage& home = event.Pages[0];
  event.Location = PlaceLocation(home.HomeScreen(), home.HomeTile());
}

// Searches from the last page down and stops at the first match, so if pages 1 and 3 both hold, 3
// is chosen. An inactive event keeps its page.
void SelectEventPage(TVnEvent& event) {
  if (!event.Active) return;
  event.PreviousPage = event.CurrentPage;
  event.CurrentPage = 0;
  for (int n = kEventPages - 1; n >= 1; --n) {
    const TVnEventPage& page = event.Pages[static_cast<std::size_t>(n)];
    if (!page.IsBlank() && ConditionsHold(page)) {
      event.CurrentPage = n;
      break;
    }
  }
  // An unchanged page leaves place, facing and patrol direction alone; otherwise repeated
  // selection would keep turning the event to face down.
  if (event.CurrentPage == event.PreviousPage) return;
  const TVnEventPage& now = event.Page();
  if (now.Graphic() >= kFirstMapGraphic && now.Graphic() != kNoGraphic && now.Move() == kStandStill) {
    // It becomes a fixed map picture at home; its old picture may stay behind.
    const TVnEventPage& before = event.Pages[static_cast<std::size_t>(event.PreviousPage)];
    // Comes before PutAtHome, while Location still tells where the old picture stands.
    GarbageList.Add(event.Location, before.Graphic(), event.Running, before.Move() != kStandStill);
    PutAtHome(event);
  }
  SetMoveStart(event);
}

void ActivateEvent(TVnEvent& event) {
  // An event that is already active is not sent home.
  if (event.Active) return;
  event.Active = true;
  PutAtHome(event);
  SetMoveStart(event);
}

// Patrols start to the left or downwards; with other moves PatrolDir keeps its value. Facing is
// set down in each case.
void SetMoveStart(TVnEvent& event) {
  const int move = event.Page().Move();
  if (move == kPatrolHorizontal) event.Location.PatrolDir = kLeft;
  if (move == kPatrolVertical) event.Location.PatrolDir = kDown;
  event.Location.Facing = kDown;
}

// The list is looked up from the location at the first call and remembered, so a later change of
// screen does not alter the answer while the cache is set.
TVnEventList& GetEventList(TVnEvent& event) {
  if (!event.ListCache) event.ListCache = &GetScreenList(*event.Buffer, event.Location.ScreenIndex());
  return *event.ListCache;
}

void ClearEventList(TVnEventList& list) { list.Clear(); }

void SelectPages(TVnEventList& list) {
  for (const auto& event : list) SelectEventPage(*event);
}

void ActivateAll(TVnEventList& list) {
  for (const auto& event : list) ActivateEvent(*event);
}

// The first event on the place settles the result: if it is inactive the answer is -1, and later
// entries are not looked at.
int FindEventAt(const TVnEventList& list, const TVnLocation& location) {
  for (int i = 0; i < list.Count(); ++i) {
    if (SamePlace(list[i].Location, location)) return list[i].Active ? i : -1;
  }
  return -1;
}

// Compares tiles only; which screen is meant depends on the list passed in. As in FindEventAt, the
// first match decides.
TVnEvent* FindEventAtTile(const TVnEventList& list, int tileX, int tileY) {
  for (const auto& event : list) {
    if (event->Location.TileX == tileX && event->Location.TileY == tileY) return event->Active ? event.get() : nullptr;
  }
  return nullptr;
}

// With several automatic events the first active one in list order is returned; aboard the airship
// there is none.
TVnEvent* FindAutoEvent(const TVnEventList& list) {
  if (Party.TravelMode == kByAirship) return nullptr;
  for (const auto& event : list) {
    if (event->Active && event->Page().Trigger() == kAutoTrigger) return event.get();
  }
  return nullptr;
}

void StopMoving(TVnEventList& list) {
  for (const auto& event : list) event->Location.Moving = 0;
}

void DrawEvents(const TVnEventList& list, TVnMapCanvas& canvas) {
  for (const auto& event : list) {
    if (!event->Active) continue;
    const TVnLocation& l = event->Location;
    const TVnEventPage& page = event->Page();
    canvas.DrawEventGraphic(PixelX(l), PixelY(l), page.Graphic(), l.Facing, AnimationPhase, event->Running,
                            page.Move() != kStandStill);
  }
}

// False means the event was not queued: the party is in the airship, or the ship or airship stands
// on the event's place. An event already queued is added again.
bool TVnTouchEventQueue::AddTouched(TVnEvent* event) {
  if (Party.TravelMode == kByAirship) return false;
  if (SamePlace(event->Location, ShipLocation) || SamePlace(event->Location, AirshipLocation)) return false;
  items_.push_back(event);
  return true;
}

// Takes out the first entry only, so a second touch of the same event stays queued.
void TVnTouchEventQueue::Remove(const TVnEvent* event) {
  const auto it = std::find(items_.begin(), items_.end(), event);
  if (it != items_.end()) items_.erase(it);
}

// Takes out every entry of the event, since one left behind would point to a deleted event.
void TVnTouchEventQueue::Forget(const TVnEvent* event) { std::erase(items_, event); }

}  // namespace vn
