/*
 * Keeps small one-bit pictures as rows of hexadecimal text and reads single pixels out of them.
 * FindBitmapResource hands out an entry of the constant table, and its Bit turns a position into
 * one digit and one bit of that digit. The table's shape is checked while compiling, so Bit tests
 * only the coordinates.
 */
#include "player/display/bitmapresources.h"

#include <array>

namespace vn {

namespace {

using Rows = std::string_view;

constexpr Rows kTriangle[] = {"0000", "1800", "1C00", "1E00", "1F00", "1F80", "1FC0", "1FE0",
                              "1FC0", "1F80", "1F00", "1E00", "1C00", "1800", "0000", "0000"};
constexpr Rows kDropDown[] = {"0000", "0000", "0FF8", "1FFC", "1E3C", "1E3C", "1E3C", "180C",
                              "1C1C", "1E3C", "1F7C", "180C", "1FFC", "0FF8", "0000", "0000"};
constexpr Rows kSkull[] = {"0000", "0FC0", "1B60", "3330", "3330", "3330", "1FE0", "0780",
                           "6798", "F87C", "1FE0", "0780", "1FE0", "F87C", "6018", "0000"};
constexpr Rows kHpMaxMp[] = {"C6FC0000C610C6000000C6FC", "C6C60000EE38C6000000EEC6", "C6C60000FE386C000000FEC6",
                             "FEFC1800FE6C38000000FEFC", "C6C01800D67C6C000000D6C0", "C6C00000C6C6C6000000C6C0",
                             "C6C00000C6C6C6000000C6C0", "000000000000000000000000"};
constexpr Rows kFin[] = {"03FFC00000", "3FFF800000", "4003000000", "8006000000", "8006000000", "400C000000",
                         "300C000000", "180C000000", "0018000000", "0018180000", "01FE180000", "0030000000",
                         "0030206000", "0030302780", "0060303980", "0060606100", "0060604300", "0040604300",
                         "F040C08600", "7C80D8868C", "070070870C"};
constexpr Rows kCursor[] = {"0C00", "1E00", "1F00", "0F80", "0FC0", "07E0", "7FF0", "FFF8",
                            "FFF8", "7FF0", "07E0", "0FC0", "0F80", "1F00", "1E00", "0C00"};

// The entries only view the row arrays above, so those must stay at namespace scope, where they
// last as long as the program.
constexpr std::array kResources = {
    BitmapResource{"TRIANGLE", 16, 16, kTriangle}, BitmapResource{"DROPDOWN", 16, 16, kDropDown},
    BitmapResource{"SKULL", 16, 16, kSkull},       BitmapResource{"HPMAXMP", 96, 8, kHpMaxMp},
    BitmapResource{"FIN", 38, 21, kFin},           BitmapResource{"CURSOR", 16, 16, kCursor},
};

// Upper case only, because HexValue takes whatever lies above '9' as 'A' to 'F'.
constexpr bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

// Every row holds whole bytes covering the width, and one row per line.
constexpr bool WellFormed(const BitmapResource& r) {
  if (static_cast<int>(r.rows.size()) != r.height) return false;
  // The width is rounded up to whole bytes of two digits each: 38 pixels need 5 bytes, so 10
  // digits.
  const std::size_t digits = static_cast<std::size_t>((r.width + 7) / 8 * 2);
  for (Rows row : r.rows) {
    if (row.size() != digits) return false;
    for (char c : row) {
      if (!IsHexDigit(c)) return false;
    }
  }
  return true;
}

constexpr bool AllWellFormed() {
  for (const BitmapResource& r : kResources) {
    if (!WellFormed(r)) return false;
  }
  return true;
}
// A missing row or a mistyped digit stops the build here, before Bit could read past a row.
static_assert(AllWellFormed());

constexpr int HexValue(char c) { return c <= '9' ? c - '0' : c - 'A' + 10; }

}  // namespace

// One digit holds four pixels, the leftmost in its highest bit. In the row "1800", x = 4 picks the
// digit 8 and shifts it by 3, giving 1. Positions outside the picture read as unset, which also
// keeps negative values from becoming huge indexes.
bool BitmapResource::Bit(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return false;
  return (HexValue(rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x / 4)]) >> (3 - x % 4)) & 1;
}

// The name must match exactly, case included. The pointer refers to the constant table, so it
// stays valid and the caller must not free it.
const BitmapResource* FindBitmapResource(std::string_view name) {
  for (const BitmapResource& r : kResources) {
    if (r.name == name) return &r;
  }
  return nullptr;
}

}  // namespace vn
