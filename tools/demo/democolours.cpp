#include "tools/demo/democolours.h"

namespace demo {

gamefolder::Palette16 MapPalette() {
  return {{
      {0, 0, 0},     // clear
      {0, 6, 2},     // dark green
      {2, 10, 2},    // green
      {7, 13, 4},    // light green
      {2, 6, 14},    // blue
      {9, 12, 15},   // light blue
      {6, 3, 1},     // dark brown
      {10, 6, 2},    // brown
      {13, 11, 6},   // tan
      {12, 2, 2},    // red
      {15, 11, 8},   // skin
      {7, 7, 8},     // grey
      {12, 12, 12},  // light grey
      {15, 13, 2},   // yellow
      {1, 1, 3},     // ink
      {15, 15, 15},  // white
  }};
}

gamefolder::Palette16 BattlePalette() {
  gamefolder::Palette16 p = MapPalette();
  p[kTan] = {9, 3, 12};  // purple, for the monsters
  return p;
}

}  // namespace demo
