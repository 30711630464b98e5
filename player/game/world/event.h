// Events: the people, treasure, doors and scenes of the map. Each has four
// pages (page 0 its default with its home position, pages 1..3 with
// conditions); the highest page whose conditions hold is in force. Events are
// kept per event file (one per block of 8 × 8 screens) in one list per screen.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <vector>

#include "player/formats/gamefiles.h"
#include "player/game/world/position.h"

namespace vn {

class TVnMapCanvas;
class TVnEventBuffer;
class TVnEventList;

inline constexpr int kEventPages = 4;
inline constexpr int kBlockScreens = 64;  // screens of one event file's block

// None values of the conditions of pages 1..3.
inline constexpr int kNoItemCondition = 128;
inline constexpr int kNoFlagCondition = 200;
inline constexpr int kNoGoldCondition = 10000;

// Event pictures: 0..63 characters, 64..98 fixed map pictures, 99 nothing.
inline constexpr int kFirstMapGraphic = 64;
inline constexpr int kNoGraphic = 99;

// Page triggers; any other value starts the event only when it is examined.
inline constexpr int kTouchTrigger = 1;
inline constexpr int kAutoTrigger = 2;

// Ways of moving.
inline constexpr int kStandStill = 0, kRandomWalk = 1, kPatrolHorizontal = 2, kPatrolVertical = 3,
                     kApproachHero = 4, kFleeHero = 5;

// One page: its 8-byte header as in the file, and the file offset of that header
// (the page's script starts 8 bytes after it).
struct TVnEventPage {
  std::array<std::uint8_t, 8> Header{};
  int Offset = 0;

  // Page 0: the home screen number (x = v & 31, y = v >> 5) and tile number.
  unsigned HomeScreen() const { return Header[0] | (Header[1] << 8); }
  unsigned HomeTile() const { return Header[2]; }
  // Pages 1..3: the conditions.
  int Item() const { return Header[0]; }
  std::uint8_t MemberMask() const { return Header[1]; }
  int Flag() const { return Header[2]; }
  int MinGold() const { return Header[3] | (Header[4] << 8); }
  bool IsBlank() const;
  // Every page: the picture (a value above 99 draws and blocks like 99), the
  // way of moving and the trigger.
  int Graphic() const { return Header[5] < kNoGraphic ? Header[5] : kNoGraphic; }
  void SetGraphic(std::uint8_t graphic) { Header[5] = graphic; }
  int Move() const { return Header[6]; }
  int Trigger() const { return Header[7]; }
};

struct TVnEvent {
  bool Active = true;   // only active events are drawn, found, started or given a new page
  bool Running = false; // its script runs
  int CurrentPage = 0;  // 0..3
  int PreviousPage = 0; // 0..3
  TVnLocation Location;
  std::array<TVnEventPage, kEventPages> Pages;
  TVnEventBuffer* Buffer = nullptr;      // the event file it came from
  TVnEventList* ListCache = nullptr;     // see GetEventList

  const TVnEventPage& Page() const { return Pages[static_cast<std::size_t>(CurrentPage)]; }
  TVnEventPage& Page() { return Pages[static_cast<std::size_t>(CurrentPage)]; }
};

// The events whose home is one screen, in file order. The list owns them.
class TVnEventList {
 public:
  TVnEventList() = default;
  ~TVnEventList() { Clear(); }
  TVnEventList(const TVnEventList&) = delete;
  TVnEventList& operator=(const TVnEventList&) = delete;

  int Count() const { return static_cast<int>(items_.size()); }
  TVnEvent& operator[](int i) const { return *items_[static_cast<std::size_t>(i)]; }
  void Add(std::unique_ptr<TVnEvent> event) { items_.push_back(std::move(event)); }
  // Deletes the events; the touch queue forgets them first.
  void Clear();

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::vector<std::unique_ptr<TVnEvent>> items_;
};

// One event file: its bytes (the scripts are read from them for the whole run)
// and the events of its 64 screens, list (ScreenY mod 8) × 8 + ScreenX mod 8.
class TVnEventBuffer {
 public:
  TVnEventBuffer() = default;
  TVnEventBuffer(const TVnEventBuffer&) = delete;
  TVnEventBuffer& operator=(const TVnEventBuffer&) = delete;

  std::vector<std::uint8_t> Stream;
  std::array<TVnEventList, kBlockScreens> Lists;
};

// The sixteen event files, indexed like the map blocks.
using TVnEventBuffers = std::array<TVnEventBuffer, kEventFileCount>;

// The block of a screen: ScreenX div 8 + (ScreenY div 8) × 4.
int BlockOfScreen(int screenX, int screenY);
int BlockOf(const TVnLocation& location);

// Buffer operations.
void ClearAllEventLists(TVnEventBuffer& buffer);
void ResetEventPages(TVnEventBuffer& buffer);
// Every event but `except` (which may be null) gets its page headers back from
// the file and stands at home, active and not running; pages stay selected.
void ResetEventPagesExcept(TVnEventBuffer& buffer, const TVnEvent* except);
// The list of a screen; only the screen's position inside its block counts.
TVnEventList& GetScreenList(TVnEventBuffer& buffer, int screenIndex);
// The list of a location's screen among all sixteen files.
TVnEventList& ScreenEventList(TVnEventBuffers& buffers, const TVnLocation& location);
// The bytes of the event's file, where its scripts are.
std::span<const std::uint8_t> GetScriptData(const TVnEvent& event);

// Event operations.
// Puts the event at its page-0 home: screen and tile, not moving, facing down,
// no patrol direction.
void PutAtHome(TVnEvent& event);
void SelectEventPage(TVnEvent& event);
void ActivateEvent(TVnEvent& event);
void SetMoveStart(TVnEvent& event);
TVnEventList& GetEventList(TVnEvent& event);

// List operations, each in list order.
void ClearEventList(TVnEventList& list);
void SelectPages(TVnEventList& list);
void ActivateAll(TVnEventList& list);
// Index of the first event on the location's screen and tile; −1 when there is
// none or that first one is not active.
int FindEventAt(const TVnEventList& list, const TVnLocation& location);
// The first event on the tile (the screen is not compared) if it is active.
TVnEvent* FindEventAtTile(const TVnEventList& list, int tileX, int tileY);
// The first active event whose page starts by itself; none while the party flies.
TVnEvent* FindAutoEvent(const TVnEventList& list);
void StopMoving(TVnEventList& list);
// Every active event's picture at its pixel position.
void DrawEvents(const TVnEventList& list, TVnMapCanvas& canvas);

// Events touched since the last tile step, first touched first; the map task
// starts them. Holds no event of its own.
class TVnTouchEventQueue {
 public:
  // Appends the event unless the party flies or the event stands under a parked
  // vehicle; false when refused. No duplicate check.
  bool AddTouched(TVnEvent* event);
  bool Empty() const { return items_.empty(); }
  int Count() const { return static_cast<int>(items_.size()); }
  // The first entry; the queue must not be empty.
  TVnEvent* Front() const { return items_.front(); }
  void PopFront() { items_.pop_front(); }
  // Removes the first entry of the event.
  void Remove(const TVnEvent* event);
  // Removes every entry of the event (it is being deleted).
  void Forget(const TVnEvent* event);
  void Clear() { items_.clear(); }

 private:
  std::deque<TVnEvent*> items_;
};

extern TVnTouchEventQueue& TouchEventQueue;

}  // namespace vn
