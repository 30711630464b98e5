/*
 * Checks how VGLoadImage turns planar four-bit picture files into one buffer per image, with
 * either one byte or half a byte per pixel. The tests write a file, size an Output from a geometry
 * and a format, load into it and compare the bytes. Buffers start with a marker value, so refused
 * loads can be shown to have written nothing. The last test joins the game-folder writer,
 * VGGetImageInfo and both formats in one round trip.
 */
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <utility>
#include <vector>

#include "imagelib/varnelg.h"
#include "support/hostilefiles.h"
#include "support/tempfolder.h"
#include "tools/gamefolder/files.h"
#include "tools/gamefolder/pictures.h"

namespace {

using gamefolder::Bytes;
using gamefolder::PictureKind;

// Refusal tests use files of 0xFF bytes or zeros, which would decode to 0x0F, 0xFF or 0, so a
// stray write cannot look like this marker.
constexpr std::uint8_t kUntouched = 0xEE;

// The caller's side of a load: one output buffer per image, each exactly the
// size the format needs, so a write past one shows under the sanitizers.
struct Output {
  // A 32 × 32 image takes 1024 bytes indexed and 512 packed. The division rounds down: 3 × 5
  // pixels packed get 7 bytes, leaving no room for the 15th pixel. The pointers are taken only
  // once all the images exist. They refer to this object's buffers, so a copied Output would still
  // point into the original.
  Output(const VGImageInfo& info, int format)
      : images(static_cast<std::size_t>(info.Count),
               Bytes(static_cast<std::size_t>(info.Width * info.Height / (format == vpPacked4 ? 2 : 1)), kUntouched)) {
    for (Bytes& image : images) pointers.push_back(image.data());
  }
  bool Untouched() const {
    for (const Bytes& image : images) {
      for (std::uint8_t b : image) {
        if (b != kUntouched) return false;
      }
    }
    return true;
  }
  std::vector<Bytes> images;
  std::vector<std::uint8_t*> pointers;
};

// Takes the info by reference, so the tests for null arguments have to call VGLoadImage directly.
int Load(const std::string& path, Output& out, const VGImageInfo& info, int format) {
  return VGLoadImage(path.c_str(), out.pointers.data(), &info, format);
}

constexpr VGImageInfo kCharacter{ikCharacter, 32, 32, 8};

// One decoding example: the bytes set in an otherwise zero file and the output bytes that must
// then differ from zero. Plane p contributes 1 << p to the colour, and the top bit of a plane byte
// is its leftmost pixel. So 0x80 at offsets 0 and 384 (plane 3 starts at 3 × 128) gives pixel 0
// the colour 1 + 8 = 9, packed as 0x90 because the left pixel takes the high half. A row of 32
// pixels fills 4 plane bytes, so offset 4 begins the second row.
struct DecodeCase {
  const char* what;
  std::vector<std::pair<std::size_t, std::uint8_t>> fileBytes;  // offset, value in a kind-0 file
  std::vector<std::pair<std::size_t, std::uint8_t>> indexed;     // (image × 1024 + pixel), colour
  std::vector<std::pair<std::size_t, std::uint8_t>> packed;      // (image × 512 + byte), value
};

// A kind-0 image is 512 bytes: four planes of 128 bytes.
const DecodeCase kDecodeCases[] = {
    {"planes 0 and 3 of the first pixel", {{0, 0x80}, {384, 0x80}}, {{0, 9}}, {{0, 0x90}}},
    {"plane 1 of the second pixel", {{128, 0x40}}, {{1, 2}}, {{0, 0x02}}},
    {"first pixel of the second row", {{4, 0x80}}, {{32, 1}}, {{16, 0x10}}},
    {"plane 2 of the last pixel of the last image",
     {{7 * 512 + 256 + 127, 0x01}},
     {{7 * 1024 + 1023, 4}},
     {{7 * 512 + 511, 0x04}}},
};

TEST(VGLoadImage, DecodesPlaneBitsInBothFormats) {
  testsupport::TempFolder dir;
  for (const DecodeCase& c : kDecodeCases) {
    SCOPED_TRACE(c.what);
    Bytes file(4096, 0);
    for (auto [offset, value] : c.fileBytes) file[offset] = value;
    gamefolder::WriteFile(dir / "Chr00.dat", file);

    for (int format : {vpIndexed8, vpPacked4}) {
      Output out(kCharacter, format);
      ASSERT_EQ(Load(dir / "Chr00.dat", out, kCharacter, format), 1);
      const auto& expected = format == vpIndexed8 ? c.indexed : c.packed;
      // 1024 indexed or 512 packed, the same scale the expected offsets are written in, so i *
      // imageSize + j can be compared with them directly.
      const std::size_t imageSize = out.images[0].size();
      for (std::size_t i = 0; i < out.images.size(); ++i) {
        for (std::size_t j = 0; j < imageSize; ++j) {
          // Bytes the case does not list must be zero, which also catches bits decoded into the
          // wrong pixel or image.
          std::uint8_t want = 0;
          for (auto [at, value] : expected) {
            if (at == i * imageSize + j) want = value;
          }
          ASSERT_EQ(out.images[i][j], want) << "format " << format << " image " << i << " byte " << j;
        }
      }
    }
  }
}

TEST(VGLoadImage, GeometryThatIsNoMultipleOfEightStaysInsideTheBuffers) {
  // 3 × 5 pixels: images of 7 bytes, planes of 1 byte; pixels 8..14 have no bits.
  testsupport::TempFolder dir;
  // Two images of 7 bytes: 15 pixels × 4 bits make 7.5 bytes, rounded down.
  Bytes file(14, 0);
  file[0] = 0xFF;      // image 0, plane 0: pixels 0..7
  file[3] = 0x01;      // image 0, plane 3: pixel 7
  file[7 + 1] = 0x80;  // image 1, plane 1: pixel 0
  file[6] = file[13] = 0xFF;  // past the planes: ignored
  gamefolder::WriteFile(dir / "odd", file);
  const VGImageInfo odd{0, 3, 5, 2};

  Output indexed(odd, vpIndexed8);
  ASSERT_EQ(Load(dir / "odd", indexed, odd, vpIndexed8), 1);
  // Rows are not padded to whole bytes: the eight bits of plane 0 run on through rows of 3 pixels.
  // Pixel 7 has planes 0 and 3, hence 9.
  EXPECT_EQ(indexed.images[0], (Bytes{1, 1, 1, 1, 1, 1, 1, 9, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(indexed.images[1], (Bytes{2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

  Output packed(odd, vpPacked4);
  ASSERT_EQ(Load(dir / "odd", packed, odd, vpPacked4), 1);
  // Pixels 6 and 7, colours 1 and 9, share the byte 0x19.
  EXPECT_EQ(packed.images[0], (Bytes{0x11, 0x11, 0x11, 0x19, 0, 0, 0}));
  EXPECT_EQ(packed.images[1], (Bytes{0x20, 0, 0, 0, 0, 0, 0}));
}

TEST(VGLoadImage, LongerFileLoadsItsStartShorterOneFailsUntouched) {
  testsupport::TempFolder dir;
  Bytes longer(4097, 0);
  longer[0] = 0x80;
  // This byte lies past the 4096 the geometry needs. VGGetImageInfo insists on the exact size, but
  // a load only needs enough bytes.
  longer[4096] = 0xFF;
  gamefolder::WriteFile(dir / "Chr01.dat", longer);
  Output character(kCharacter, vpIndexed8);
  EXPECT_EQ(Load(dir / "Chr01.dat", character, kCharacter, vpIndexed8), 1);
  EXPECT_EQ(character.images[0][0], 1);

  const VGImageInfo enemy{ikEnemy, 80, 96, 1};
  // One byte short of 80 × 96 / 2 = 3840.
  gamefolder::WriteFile(dir / "Enemy01.dat", Bytes(3839, 0xFF));
  for (int format : {vpIndexed8, vpPacked4}) {
    Output out(enemy, format);
    EXPECT_EQ(Load(dir / "Enemy01.dat", out, enemy, format), 0);
    EXPECT_TRUE(out.Untouched());
  }
}

TEST(VGLoadImage, APipeOrDeviceIsRefusedAtOnce) {
  testsupport::TempFolder dir;
  Output out(kCharacter, vpIndexed8);
  {
    // Opening a named pipe for reading normally blocks until a writer comes, so a loader has to
    // turn it away without waiting.
    testsupport::NamedPipe pipe(dir / "Chr00.dat");
    EXPECT_EQ(Load(dir / "Chr00.dat", out, kCharacter, vpIndexed8), 0);
    EXPECT_FALSE(pipe.ReaderWasStuck());
    VGImageInfo info{};
    EXPECT_EQ(VGGetImageInfo((dir / "Chr00.dat").c_str(), &info), 0);
  }
  // Such a device never reaches its end, so reading it to the end would never finish.
  testsupport::LinkToEndlessDevice(dir / "zero.dat");
  EXPECT_EQ(Load(dir / "zero.dat", out, kCharacter, vpIndexed8), 0);
  EXPECT_TRUE(out.Untouched());
}

TEST(VGLoadImage, RefusesBadCallsWithoutWritingAnything) {
  testsupport::TempFolder dir;
  gamefolder::WriteFile(dir / "Chr00.dat", Bytes(4096, 0xFF));
  gamefolder::MakeFolder(dir / "Chr01.dat");
  const std::string good = dir / "Chr00.dat";
  Output out(kCharacter, vpIndexed8);

  EXPECT_EQ(VGLoadImage(nullptr, out.pointers.data(), &kCharacter, vpIndexed8), 0);
  EXPECT_EQ(VGLoadImage(good.c_str(), nullptr, &kCharacter, vpIndexed8), 0);
  EXPECT_EQ(VGLoadImage(good.c_str(), out.pointers.data(), nullptr, vpIndexed8), 0);
  for (int format : {0, 3, -1}) EXPECT_EQ(Load(good, out, kCharacter, format), 0) << format;
  EXPECT_EQ(Load(dir / "Chr01.dat", out, kCharacter, vpIndexed8), 0);  // a folder
  EXPECT_EQ(Load(dir / "Chr02.dat", out, kCharacter, vpIndexed8), 0);  // missing

  // Geometry that is not positive or whose product overflows.
  const VGImageInfo badGeometry[] = {
      {0, 0, 32, 8},         {0, 32, -1, 8},          {0, 32, 32, 0},      {0, 32, 32, -8},
      {0, 65536, 65536, 1},  {0, 46341, 46341, 1},    {0, 2, 1 << 30, 1},  {0, 1 << 16, 1 << 8, 1 << 8},
      {0, INT_MAX, INT_MAX, INT_MAX},
  };
  // The products are chosen around the int limit of 2147483647: 46341 × 46341 = 2147488281 is just
  // above it, 2 × 2^30 is exactly one above, and 65536 × 65536 = 2^32 would wrap to 0 in 32 bits
  // and look like an empty picture.
  for (const VGImageInfo& g : badGeometry) {
    EXPECT_EQ(Load(good, out, g, vpIndexed8), 0) << g.Width << "x" << g.Height << "x" << g.Count;
  }

  // One missing output buffer refuses the whole load.
  Output gap(kCharacter, vpIndexed8);
  // The gap is in the middle, so a loader that met it only while decoding would already have
  // filled images 0 to 4.
  gap.pointers[5] = nullptr;
  EXPECT_EQ(Load(good, gap, kCharacter, vpIndexed8), 0);
  EXPECT_TRUE(gap.Untouched());
  EXPECT_TRUE(out.Untouched());
}

// Every kind of picture, written by the game-folder writer under its game
// name, is recognised by its size and decodes to the same colours.
TEST(VarnelGRoundTrip, RandomPictureOfEveryKind) {
  struct KindFile {
    PictureKind kind;
    std::string name;
  };
  const KindFile kinds[] = {
      {PictureKind::Character, gamefolder::CharacterFileName(7)},
      {PictureKind::CharacterSet, gamefolder::ObjectSheetFileName(1, true)},
      {PictureKind::MapChips, gamefolder::kMapChipFile},
      {PictureKind::Enemy, gamefolder::EnemyFileName(12)},
      {PictureKind::Title, gamefolder::kTitlePictureFile},
  };
  testsupport::TempFolder dir;
  // The fixed seed gives the same pictures on every run.
  std::mt19937 random(2024);
  for (const KindFile& k : kinds) {
    SCOPED_TRACE(k.name);
    Bytes colours(gamefolder::PixelCount(k.kind));
    for (std::uint8_t& c : colours) c = static_cast<std::uint8_t>(random() % 16);
    gamefolder::WritePicture(dir.Path(), k.name, k.kind, colours);
    const std::string path = dir / k.name;

    VGImageInfo info{};
    ASSERT_EQ(VGGetImageInfo(path.c_str(), &info), 1);
    const gamefolder::PictureGeometry g = gamefolder::GeometryOf(k.kind);
    EXPECT_EQ(info.Kind, static_cast<int>(k.kind));
    // These stop the test on a mismatch, because the output buffers and the slices of colours
    // below are sized from info.
    ASSERT_EQ(info.Width, g.width);
    ASSERT_EQ(info.Height, g.height);
    ASSERT_EQ(info.Count, g.count);

    Output indexed(info, vpIndexed8), packed(info, vpPacked4);
    ASSERT_EQ(Load(path, indexed, info, vpIndexed8), 1);
    ASSERT_EQ(Load(path, packed, info, vpPacked4), 1);
    const std::size_t n = static_cast<std::size_t>(info.Width * info.Height);
    for (std::size_t i = 0; i < indexed.images.size(); ++i) {
      // The colours lie image after image, n to each, so image i is the slice from i × n up to (i
      // + 1) × n.
      const Bytes want(colours.begin() + i * n, colours.begin() + (i + 1) * n);
      ASSERT_EQ(indexed.images[i], want) << "image " << i;
      for (std::size_t j = 0; j < n; j += 2) {
        // Colours 3 and 10 pack to 0x3A. Reading want[j + 1] relies on n being even, which holds
        // for the geometries of these kinds.
        ASSERT_EQ(packed.images[i][j / 2], want[j] << 4 | want[j + 1]) << "image " << i << " byte " << j / 2;
      }
    }
  }
}

}  // namespace
