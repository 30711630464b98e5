/*
 * Checks how a picture file becomes palette indices in an image buffer and how frames are copied
 * from there to a sheet. LoadImageSet sets the geometry for the requested kind and fills the
 * pixels, or makes them transparent when the file cannot be read. CopyFrame, CopyGrid and
 * MakeSilhouette then work on what was loaded, so a load comes first in their tests. Sheets are
 * prefilled with 0xEE, a value outside the picture indices 10 to 25, so a stray write is noticed.
 */
#include "player/display/imagebuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "support/tempfolder.h"
#include "tools/gamefolder/pictures.h"

namespace vn {
namespace {

using gamefolder::Bytes;
using gamefolder::PictureKind;

// A picture whose frame f is filled with colour f mod 16, except that its
// top-left pixel has colour (f + 1) mod 16, so frames and corners can be told apart.
Bytes FramePattern(PictureKind kind) {
  const gamefolder::PictureGeometry g = gamefolder::GeometryOf(kind);
  const std::size_t n = static_cast<std::size_t>(g.width * g.height);
  Bytes colours(n * static_cast<std::size_t>(g.count));
  for (std::size_t f = 0; f < static_cast<std::size_t>(g.count); ++f) {
    std::fill_n(colours.begin() + f * n, n, static_cast<std::uint8_t>(f % 16));
    // Written after the fill, which would otherwise cover it. Frame 15 is filled with 15 and has 0
    // in its corner.
    colours[f * n] = static_cast<std::uint8_t>((f + 1) % 16);
  }
  return colours;
}

// A buffer remembers the kind it last loaded, so each test gets a new one.
class ImageBufferTest : public ::testing::Test {
 protected:
  std::unique_ptr<TVnImageBuffer> buffer = std::make_unique<TVnImageBuffer>();
  testsupport::TempFolder dir;
};

TEST_F(ImageBufferTest, LoadShiftsColoursToPaletteIndices) {
  Bytes colours(gamefolder::PixelCount(PictureKind::Character));
  // As 7 and 16 share no factor, every run of 16 pixels holds all 16 colours and neighbours
  // differ, so swapped pixels would show.
  for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = static_cast<std::uint8_t>(i * 7 % 16);
  gamefolder::WritePicture(dir.Path(), "Chr05.dat", PictureKind::Character, colours);

  LoadImageSet(*buffer, dir / "Chr05.dat", 0);
  EXPECT_EQ(buffer->LoadedKind, 0);
  for (std::size_t i = 0; i < colours.size(); ++i) {
    ASSERT_EQ(buffer->Pixels[i], colours[i] + 10) << i;  // colour 0 → 10 (transparent), 15 → 25
  }
}

TEST_F(ImageBufferTest, FindsTheFileWhateverTheCaseOfItsName) {
  gamefolder::WritePicture(dir.Path(), "mapchip.DAT", PictureKind::MapChips,
                           Bytes(gamefolder::PixelCount(PictureKind::MapChips), 3));
  LoadImageSet(*buffer, dir / "MapChip.dat", 2);
  EXPECT_EQ(buffer->Pixels[0], 13);
  // The last pixel of the 512 chips, so the load is checked at both ends.
  EXPECT_EQ(buffer->Pixels[512 * 256 - 1], 13);
}

TEST_F(ImageBufferTest, PictureThatCannotLoadBecomesTransparent) {
  gamefolder::WriteFile(dir / "short.dat", Bytes(65535, 0xFF));  // one byte short of the map chips
  // A folder bearing a file's name must be handled like a missing picture.
  gamefolder::MakeFolder(dir / "folder.dat");
  const std::string cases[] = {dir / "short.dat", dir / "folder.dat", dir / "missing.dat", ""};
  for (const std::string& path : cases) {
    SCOPED_TRACE(path);
    // A value that neither outcome produces, so pixels the load failed to overwrite are detected.
    buffer->Pixels.fill(0x77);
    LoadImageSet(*buffer, path, 2);
    // Map chips occupy 512 × 16 × 16 = 131072 bytes. Up to there a failed load writes 10; the rest
    // of the buffer becomes 0.
    const auto loadedEnd = buffer->Pixels.begin() + 512 * 16 * 16;
    EXPECT_TRUE(std::all_of(buffer->Pixels.begin(), loadedEnd, [](std::uint8_t p) { return p == 10; }));
    EXPECT_TRUE(std::all_of(loadedEnd, buffer->Pixels.end(), [](std::uint8_t p) { return p == 0; }));
  }
}

TEST_F(ImageBufferTest, GeometryFollowsTheKindAndIsKeptForTheSameKind) {
  struct Step {
    int kind;
    VGImageInfo info;
  };
  // Each step changes the kind, so the geometry has to be set anew each time. Kind 3 comes last
  // because the check after the loop loads it again.
  const Step steps[] = {{1, {1, 32, 32, 64}}, {0, {0, 32, 32, 8}}, {2, {2, 16, 16, 512}},
                        {4, {4, 640, 400, 1}}, {3, {3, 80, 96, 1}}};
  for (const Step& s : steps) {
    // No file is needed here: the geometry is set even when the picture is missing.
    LoadImageSet(*buffer, dir / "missing.dat", s.kind);
    EXPECT_EQ(buffer->LoadedKind, s.kind);
    EXPECT_EQ(buffer->Info.Kind, s.info.Kind);
    EXPECT_EQ(buffer->Info.Width, s.info.Width);
    EXPECT_EQ(buffer->Info.Height, s.info.Height);
    EXPECT_EQ(buffer->Info.Count, s.info.Count);
    const std::size_t frameBytes = static_cast<std::size_t>(s.info.Width * s.info.Height);
    // Frames lie one after another without gaps; frame 3 of the 16 × 16 chips starts at byte 768.
    for (int i = 0; i < s.info.Count; ++i) ASSERT_EQ(buffer->Frames[i], buffer->Pixels.data() + i * frameBytes);
  }
  // A second load of the same kind leaves the geometry as it stands.
  buffer->Info.Count = 0;
  LoadImageSet(*buffer, dir / "missing.dat", 3);
  // The altered count survives, so the geometry was not set again.
  EXPECT_EQ(buffer->Info.Count, 0);
}

// Each kind's grid: frame f at (x0 + (f mod columns) × width, y0 + (f div columns) × height).
TEST_F(ImageBufferTest, CopyGridLaysFramesOutRowByRow) {
  struct GridCase {
    PictureKind kind;
    int columns, rows;
  };
  // Columns times rows equals the frame count of the kind, for instance 32 × 16 = 512 chips, so no
  // grid has empty cells.
  const GridCase cases[] = {{PictureKind::Character, 2, 4},
                            {PictureKind::CharacterSet, 16, 4},
                            {PictureKind::MapChips, 32, 16},
                            {PictureKind::Enemy, 1, 1},
                            {PictureKind::Title, 1, 1}};
  for (const GridCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    const gamefolder::PictureGeometry g = gamefolder::GeometryOf(c.kind);
    gamefolder::WritePicture(dir.Path(), "picture.dat", c.kind, FramePattern(c.kind));
    LoadImageSet(*buffer, dir / "picture.dat", static_cast<int>(c.kind));

    // The grid at (3, 2) of a sheet with a margin of 5 on the right and 1 below.
    const int x0 = 3, y0 = 2, pitch = x0 + c.columns * g.width + 5, height = y0 + c.rows * g.height + 1;
    std::vector<std::uint8_t> sheet(static_cast<std::size_t>(pitch * height), 0xEE);
    ASSERT_TRUE(CopyGrid(*buffer, {sheet, pitch}, x0, y0));
    auto at = [&](int x, int y) { return sheet[static_cast<std::size_t>(y * pitch + x)]; };
    for (int f = 0; f < g.count; ++f) {
      const int x = x0 + f % c.columns * g.width, y = y0 + f / c.columns * g.height;
      // The odd corner pixel proves that the frame starts exactly here; the last pixel below
      // proves where it ends.
      ASSERT_EQ(at(x, y), 10 + (f + 1) % 16) << "frame " << f;
      ASSERT_EQ(at(x + g.width - 1, y + g.height - 1), 10 + f % 16) << "frame " << f;
    }
    EXPECT_EQ(at(x0 - 1, y0), 0xEE);
    // The first column right of the grid, in the grid's last row.
    EXPECT_EQ(at(pitch - 5, height - 2), 0xEE);
    EXPECT_EQ(at(x0, height - 1), 0xEE);
    // The whole grid is written and nothing outside it, since no picture pixel can equal 0xEE.
    EXPECT_EQ(std::count(sheet.begin(), sheet.end(), 0xEE), pitch * height - c.columns * c.rows * g.width * g.height);
  }
}

TEST_F(ImageBufferTest, CopyFramePlacesOneFrameAndRefusesWhatDoesNotFit) {
  gamefolder::WritePicture(dir.Path(), "Chr00.dat", PictureKind::Character, FramePattern(PictureKind::Character));
  LoadImageSet(*buffer, dir / "Chr00.dat", 0);
  constexpr int kPitch = 40, kHeight = 40;
  std::vector<std::uint8_t> sheet(kPitch * kHeight, 0xEE);

  // Frame 5 ends at 8 + 32 = 40 both ways, the tightest position that still fits.
  ASSERT_TRUE(CopyFrame(*buffer, {sheet, kPitch}, 8, 8, 5));
  // The corner of frame 5 has colour 6, shown as 16; the rest has colour 5, shown as 15.
  EXPECT_EQ(sheet[8 * kPitch + 8], 16);
  EXPECT_EQ(sheet[39 * kPitch + 39], 15);
  EXPECT_EQ(sheet[8 * kPitch + 7], 0xEE);
  EXPECT_EQ(std::count(sheet.begin(), sheet.end(), 0xEE), kPitch * kHeight - 32 * 32);

  struct Refused {
    int x, y, frame, pitch;
  };
  // Each entry breaks one limit: a negative position, 9 + 32 = 41 beyond 40, a frame outside 0 to
  // 7, or a pitch narrower than the 32 pixel frame.
  const Refused refused[] = {
      {-1, 0, 0, kPitch}, {0, -1, 0, kPitch}, {9, 0, 0, kPitch}, {0, 9, 0, kPitch},
      {0, 0, 8, kPitch},  {0, 0, -1, kPitch}, {0, 0, 0, 0},      {0, 0, 0, 31},
  };
  std::vector<std::uint8_t> blank(kPitch * kHeight, 0xEE);
  for (const Refused& r : refused) {
    EXPECT_FALSE(CopyFrame(*buffer, {blank, r.pitch}, r.x, r.y, r.frame)) << r.x << "," << r.y << " frame " << r.frame;
  }
  EXPECT_FALSE(CopyGrid(*buffer, {blank, kPitch}, 0, 0));  // 64 × 128 does not fit 40 × 40
  // A refused copy must write nothing at all, not even the part that would fit.
  EXPECT_TRUE(std::all_of(blank.begin(), blank.end(), [](std::uint8_t p) { return p == 0xEE; }));
}

TEST_F(ImageBufferTest, SilhouetteFillsEveryVisiblePixel) {
  Bytes colours(gamefolder::PixelCount(PictureKind::Enemy), 0);
  // Every third pixel gets a colour from 1 to 15 and is visible; the others stay 0, transparent.
  for (std::size_t i = 0; i < colours.size(); i += 3) colours[i] = static_cast<std::uint8_t>(1 + i % 15);
  gamefolder::WritePicture(dir.Path(), "Enemy03.dat", PictureKind::Enemy, colours);
  LoadImageSet(*buffer, dir / "Enemy03.dat", 3);
  // Set after the load, because loading clears the bytes beyond the picture.
  buffer->Pixels[colours.size()] = 0x42;  // past the loaded picture

  MakeSilhouette(*buffer);
  // Any visible colour turns into 25, while transparent pixels keep 10.
  for (std::size_t i = 0; i < colours.size(); ++i) ASSERT_EQ(buffer->Pixels[i], colours[i] ? 25 : 10) << i;
  // The silhouette stops at the end of the loaded frame, 80 × 96 = 7680 pixels.
  EXPECT_EQ(buffer->Pixels[colours.size()], 0x42);
}

}  // namespace
}  // namespace vn
