// The one-bit pictures compiled into the program: the three text icons, the
// battle labels, the ending picture and the menu cursor. A set bit is white.
#pragma once

#include <span>
#include <string_view>

namespace vn {

struct BitmapResource {
  std::string_view name;
  int width = 0;
  int height = 0;
  // One text of hexadecimal digits per row, top to bottom; the most
  // significant bit of each byte is the leftmost pixel. Bits beyond the width
  // are 0.
  std::span<const std::string_view> rows;

  bool Bit(int x, int y) const;
};

// The resource of that name (TRIANGLE, DROPDOWN, SKULL, HPMAXMP, FIN, CURSOR);
// null when the program has none.
const BitmapResource* FindBitmapResource(std::string_view name);

}  // namespace vn
