// What the map and its events are drawn on. The map and event code decides what
// goes where; the picture owner does the copying (adding the drawing origin and
// clipping) by implementing this. Tests record the calls.
#pragma once

namespace vn {

class TVnMapCanvas {
 public:
  virtual ~TVnMapCanvas() = default;
  // A 32 × 32 map pattern (0..235) with its top-left corner at (x, y) of the back buffer.
  virtual void DrawPattern(int x, int y, int pattern, bool transparent) = 0;
  // An event's picture: a character 0..63, a map picture 64..98, or 99 (nothing
  // but the optional outline box), turned in `facing` when `turned`.
  virtual void DrawEventGraphic(int x, int y, int graphic, int facing, int phase, bool turned,
                                bool transparentPattern) = 0;
};

}  // namespace vn
