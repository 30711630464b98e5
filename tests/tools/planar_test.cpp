#include "tools/gamefolder/planar.h"

#include <gtest/gtest.h>

namespace gamefolder {
namespace {

TEST(EncodePlanar, PlanesFollowEachOtherMostSignificantBitLeftmost) {
  // Kind-0 geometry: 8 images of 32 × 32.
  Bytes colours(32 * 32 * 8, 0);
  colours[0] = 9;      // planes 0 and 3 of pixel (0, 0)
  colours[1] = 2;      // plane 1 of pixel (1, 0)
  colours[1024] = 15;  // first pixel of the second image
  const Bytes file = EncodePlanar(colours, 32, 32, 8);
  ASSERT_EQ(file.size(), 4096u);
  EXPECT_EQ(file[0], 0x80);        // plane 0
  EXPECT_EQ(file[128], 0x40);      // plane 1
  EXPECT_EQ(file[384], 0x80);      // plane 3
  EXPECT_EQ(file[512], 0x80);      // image 1, plane 0
  EXPECT_EQ(file[512 + 384], 0x80);
  EXPECT_THROW(EncodePlanar(colours, 32, 32, 7), std::invalid_argument);
}

}  // namespace
}  // namespace gamefolder
