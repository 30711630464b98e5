// Leftover images: the pictures events leave behind on the map when a new page
// turns them into fixed map pictures at home. Each stays until the hero steps
// on its tile, an active event stands there or the screen changes.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "player/game/world/position.h"

namespace vn {

class TVnMapCanvas;
class TVnEventList;

struct TVnGarbage {
  TVnLocation Location;             // where the event stood, facing and step included
  int Graphic = 0;                  // the previous page's picture
  std::uint8_t Phase = 0;           // the walking frame it keeps
  bool Running = false;             // drawn turned in its facing
  bool TransparentPattern = false;  // a map picture drawn transparently
};

class TVnGarbageList {
 public:
  // Records one image; recorded even while drawing them is switched off.
  void Add(const TVnLocation& location, int graphic, bool running, bool transparentPattern);
  void Clear();
  // Removes the images on the hero's tile and under active events of `heroScreen`.
  void RemoveTouched(const TVnEventList& heroScreen);
  // Newest first, so the oldest lies on top. Nothing when `enabled` is false.
  void Draw(TVnMapCanvas& canvas, bool enabled) const;

  const std::vector<std::unique_ptr<TVnGarbage>>& Items() const { return items_; }

 private:
  std::vector<std::unique_ptr<TVnGarbage>> items_;
};

extern TVnGarbageList& GarbageList;

// The leftover images touched now, on the hero's screen of the running game.
void RemoveTouched();

}  // namespace vn
