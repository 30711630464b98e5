// A map canvas that records what would be drawn.
#pragma once

#include <vector>

#include "player/display/mapcanvas.h"

namespace testsupport {

// Filled by position from DrawPattern's arguments, so the fields must keep that order; swapped
// ints would still compile.
struct DrawnPattern {
  int x, y, pattern;
  bool transparent;
};

struct DrawnEvent {
  int x, y, graphic, facing, phase;
  bool turned, transparentPattern;
};

// Calls keep their order within each list, but not how patterns and events interleave. Nothing
// here empties the lists between frames.
class RecordingCanvas : public vn::TVnMapCanvas {
 public:
  void DrawPattern(int x, int y, int pattern, bool transparent) override {
    patterns.push_back({x, y, pattern, transparent});
  }
  void DrawEventGraphic(int x, int y, int graphic, int facing, int phase, bool turned,
                        bool transparentPattern) override {
    events.push_back({x, y, graphic, facing, phase, turned, transparentPattern});
  }

  std::vector<DrawnPattern> patterns;
  std::vector<DrawnEvent> events;
};

}  // namespace testsupport
