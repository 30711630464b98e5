/*
 * Checks that VGGetImageInfo names a picture's kind and geometry from the file size alone. Files
 * of zeros are written to a temporary folder, and an info preset to a marker value shows whether a
 * refused call wrote to it.
 */
#include <gtest/gtest.h>

#include "imagelib/varnelg.h"
#include "support/tempfolder.h"
#include "tools/gamefolder/files.h"

namespace {

struct KindCase {
  std::size_t size;
  VGImageInfo info;
};

// Four bits per pixel link each size to its geometry: 32 × 32 × 8 pixels / 2 = 4096 bytes.
constexpr KindCase kKinds[] = {
    {4096, {ikCharacter, 32, 32, 8}},   {32768, {ikCharacterSet, 32, 32, 64}}, {65536, {ikMapChip, 16, 16, 512}},
    {3840, {ikEnemy, 80, 96, 1}},       {128000, {ikTitle, 640, 400, 1}},
};

// No real kind or dimension is -7, so even one field written by a failing call shows.
constexpr VGImageInfo kUntouched{-7, -7, -7, -7};

bool operator==(const VGImageInfo& a, const VGImageInfo& b) {
  return a.Kind == b.Kind && a.Width == b.Width && a.Height == b.Height && a.Count == b.Count;
}

TEST(VGGetImageInfo, TellsEachKindByItsExactSizeOnly) {
  testsupport::TempFolder dir;
  for (const KindCase& k : kKinds) {
    SCOPED_TRACE(k.size);
    const std::string exact = dir / "exact", shorter = dir / "shorter", longer = dir / "longer";
    gamefolder::WriteFile(exact, gamefolder::Bytes(k.size));
    gamefolder::WriteFile(shorter, gamefolder::Bytes(k.size - 1));
    gamefolder::WriteFile(longer, gamefolder::Bytes(k.size + 1));

    VGImageInfo info = kUntouched;
    EXPECT_EQ(VGGetImageInfo(exact.c_str(), &info), 1);
    EXPECT_TRUE(info == k.info);
    for (const std::string& off : {shorter, longer}) {
      info = kUntouched;
      EXPECT_EQ(VGGetImageInfo(off.c_str(), &info), 0);
      EXPECT_TRUE(info == kUntouched);
    }
  }
}

TEST(VGGetImageInfo, RefusesWhatIsNoPictureFile) {
  testsupport::TempFolder dir;
  // The size is a valid one, so in the call with a null info only that null can cause the refusal.
  gamefolder::WriteFile(dir / "chr.dat", gamefolder::Bytes(4096));
  gamefolder::MakeFolder(dir / "folder");
  const std::string file = dir / "chr.dat", folder = dir / "folder", missing = dir / "missing";

  VGImageInfo info = kUntouched;
  EXPECT_EQ(VGGetImageInfo(nullptr, &info), 0);
  EXPECT_EQ(VGGetImageInfo(file.c_str(), nullptr), 0);
  EXPECT_EQ(VGGetImageInfo(missing.c_str(), &info), 0);
  EXPECT_EQ(VGGetImageInfo(folder.c_str(), &info), 0);
  EXPECT_TRUE(info == kUntouched);
}

}  // namespace
