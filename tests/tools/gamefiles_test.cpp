/*
 * Checks the names and exact sizes of picture files, and the byte layout of palettes and map
 * patterns. Pictures are encoded from one byte per pixel, with PixelCount giving the number of
 * pixels a kind needs. The palette and pattern tests fill the first and last entries, so a shifted
 * or shortened file shows at either end.
 */
#include <gtest/gtest.h>

#include "tools/gamefolder/mappatterns.h"
#include "tools/gamefolder/palettes.h"
#include "tools/gamefolder/pictures.h"

namespace gamefolder {
namespace {

TEST(PictureFiles, NamesAndSizesOfEveryKind) {
  EXPECT_EQ(CharacterFileName(5), "Chr05.dat");
  EXPECT_EQ(CharacterFileName(63), "Chr63.dat");
  EXPECT_EQ(EnemyFileName(0), "Enemy00.dat");
  EXPECT_EQ(ObjectSheetFileName(0), "Chr-A.dat");
  EXPECT_EQ(ObjectSheetFileName(1, true), "Chr_B.dat");
  EXPECT_THROW(ObjectSheetFileName(2), std::invalid_argument);

  const std::pair<PictureKind, std::size_t> sizes[] = {{PictureKind::Character, 4096},
                                                       {PictureKind::CharacterSet, 32768},
                                                       {PictureKind::MapChips, 65536},
                                                       {PictureKind::Enemy, 3840},
                                                       {PictureKind::Title, 128000}};
  for (auto [kind, size] : sizes) {
    EXPECT_EQ(PictureFileSize(kind), size);
    // Colour 15 sets all four bits of a pixel, the highest value four planes can hold.
    EXPECT_EQ(EncodePicture(kind, Bytes(PixelCount(kind), 15)).size(), size);
  }
  EXPECT_THROW(EncodePicture(PictureKind::Enemy, Bytes(100)), std::invalid_argument);
}

TEST(PaletteFile, RedGreenBlueInColourOrder) {
  Palette16 colours{};
  colours[0] = {1, 2, 3};
  colours[15] = {15, 14, 13};
  const Bytes file = EncodePalette(colours);
  // 16 colours of three bytes, with the components stored unscaled and no padding.
  ASSERT_EQ(file.size(), 48u);
  EXPECT_EQ((Bytes(file.begin(), file.begin() + 3)), (Bytes{1, 2, 3}));
  EXPECT_EQ((Bytes(file.end() - 3, file.end())), (Bytes{15, 14, 13}));
}

TEST(MapPatternFile, FourSignedLittleEndianChipsPerPattern) {
  MapPatterns patterns{};
  patterns[0] = {0, 1, 511, -1};
  patterns[235] = {0x1234, 0, 0, -32768};
  const Bytes file = EncodeMapPatterns(patterns);
  // 236 patterns × 4 chips × 2 bytes. 511 is 0x01FF and is stored as FF 01; -32768 is stored as 00
  // 80.
  ASSERT_EQ(file.size(), 1888u);
  EXPECT_EQ((Bytes(file.begin(), file.begin() + 8)), (Bytes{0, 0, 1, 0, 0xFF, 0x01, 0xFF, 0xFF}));
  EXPECT_EQ((Bytes(file.end() - 8, file.end())), (Bytes{0x34, 0x12, 0, 0, 0, 0, 0x00, 0x80}));
}

}  // namespace
}  // namespace gamefolder
