/*
 * Checks that VGLoadPalette expands sixteen three-byte colours into sixteen four-byte entries.
 * Each test starts from entries filled with a marker, which shows both the fourth bytes a good
 * load must keep and the whole array a refused load must leave alone.
 */
#include <gtest/gtest.h>

#include <array>

#include "imagelib/varnelg.h"
#include "support/hostilefiles.h"
#include "support/tempfolder.h"
#include "tools/gamefolder/files.h"
#include "tools/gamefolder/palettes.h"

namespace {

// Not a multiple of 17, so no colour value from 0 to 15 widens to it.
constexpr std::uint8_t kKept = 0x5A;

std::array<std::uint8_t, 64> FreshEntries() {
  std::array<std::uint8_t, 64> entries;
  entries.fill(kKept);
  return entries;
}

TEST(VGLoadPalette, WidensToBlueGreenRedAndKeepsTheFourthByte) {
  testsupport::TempFolder dir;
  gamefolder::Palette16 colours{};
  colours[0] = {15, 0, 8};
  // Red rises as blue falls and the two are never equal, so swapped channels would show in every
  // entry.
  for (int j = 1; j < 16; ++j) colours[j] = {static_cast<std::uint8_t>(j), 1, static_cast<std::uint8_t>(15 - j)};
  gamefolder::WritePalette(dir.Path(), gamefolder::kMapPaletteFile, colours);

  auto entries = FreshEntries();
  ASSERT_EQ(VGLoadPalette((dir / gamefolder::kMapPaletteFile).c_str(), entries.data()), 1);
  EXPECT_EQ(entries[0], 0x88);  // blue
  EXPECT_EQ(entries[1], 0x00);  // green
  EXPECT_EQ(entries[2], 0xFF);  // red
  for (int j = 1; j < 16; ++j) {
    SCOPED_TRACE(j);
    EXPECT_EQ(entries[4 * j], (15 - j) * 17);
    EXPECT_EQ(entries[4 * j + 1], 0x11);
    EXPECT_EQ(entries[4 * j + 2], j * 17);
  }
  for (int j = 0; j < 16; ++j) EXPECT_EQ(entries[4 * j + 3], kKept);
}

TEST(VGLoadPalette, ByteAbove15WrapsAndLongerFileLoadsItsStart) {
  testsupport::TempFolder dir;
  // One byte more than the 16 × 3 a palette needs.
  gamefolder::Bytes bytes(49, 0);
  bytes[0] = 0x1F;  // (31 × 17) mod 256
  bytes[47] = 0x10;
  gamefolder::WriteFile(dir / "long.rgb", bytes);
  auto entries = FreshEntries();
  ASSERT_EQ(VGLoadPalette((dir / "long.rgb").c_str(), entries.data()), 1);
  // 31 × 17 = 527, which leaves 15 in a byte. This is the first colour's red, stored third in its
  // entry.
  EXPECT_EQ(entries[2], 0x0F);
  // File byte 47 is the last colour's blue, the first byte of entry 15; 16 × 17 = 272 leaves 16.
  EXPECT_EQ(entries[60], 0x10);
}

TEST(VGLoadPalette, FailuresLeaveTheEntriesAlone) {
  testsupport::TempFolder dir;
  // One byte short of a full palette.
  gamefolder::WriteFile(dir / "short.rgb", gamefolder::Bytes(47, 3));
  gamefolder::MakeFolder(dir / "folder.rgb");
  auto entries = FreshEntries();
  for (const std::string& name : {dir / "short.rgb", dir / "folder.rgb", dir / "missing.rgb"}) {
    EXPECT_EQ(VGLoadPalette(name.c_str(), entries.data()), 0) << name;
  }
  EXPECT_EQ(VGLoadPalette(nullptr, entries.data()), 0);
  EXPECT_EQ(VGLoadPalette((dir / "short.rgb").c_str(), nullptr), 0);
  EXPECT_EQ(entries, FreshEntries());
}

TEST(VGLoadPalette, APipeOrDeviceIsRefusedAtOnce) {
  testsupport::TempFolder dir;
  auto entries = FreshEntries();
  {
    testsupport::NamedPipe pipe(dir / "Palet.dat");
    EXPECT_EQ(VGLoadPalette((dir / "Palet.dat").c_str(), entries.data()), 0);
    EXPECT_FALSE(pipe.ReaderWasStuck());
  }
  testsupport::LinkToEndlessDevice(dir / "zero.rgb");
  // The device supplies zeros without end, so a load that accepted its first 48 bytes would
  // overwrite the marker.
  EXPECT_EQ(VGLoadPalette((dir / "zero.rgb").c_str(), entries.data()), 0);
  EXPECT_EQ(entries, FreshEntries());
}

}  // namespace
