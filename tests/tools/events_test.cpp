/*
 * Fixes the byte layout of event scripts, page headers, event files and world map files as the
 * writers produce them. Scripts and files are built by chained calls and compared as raw bytes.
 * Places are packed the same way in script instructions and home pages, so a change to that
 * packing breaks both tests.
 */
#include "tools/gamefolder/events.h"

#include <gtest/gtest.h>

#include "tools/gamefolder/maps.h"
#include "tools/gamefolder/sjistext.h"

namespace gamefolder {
namespace {

TEST(EventWriterTest, InstructionBytes) {
  // Amounts are sign and magnitude, low byte first, with bit 15 as the sign: -100 is 100, 0x80,
  // and 32768 no longer fits. Teleport(3, 2, 5, 4) packs the screen as 3 + 2 × 32 = 67 in two
  // bytes and the tile as 5 + 4 × 20 = 85 in one. A message's length takes one byte, hence the
  // limit of 255.
  const struct {
    Script script;
    Bytes bytes;
  } cases[] = {
      {Script().Gold(100), {'g', 100, 0x00}},
      {Script().Gold(-100), {'g', 100, 0x80}},
      {Script().Hp(32767), {'h', 0xFF, 0x7F}},
      {Script().Mp(-32767), {'m', 0xFF, 0xFF}},
      {Script().Flag(7, true), {'f', 7, 0x00}},
      {Script().Item(5, false), {'i', 5, 0x80}},
      {Script().Teleport(3, 2, 5, 4), {'j', 67, 0, 85}},
      {Script().ReturnPoint(31, 31, 19, 11), {'t', 0xFF, 0x03, 239}},
      {Script().Inn(0x1234), {'n', 0x34, 0x12}},
      {Script().Message("ab"), {'*', 2, 'a', 'b'}},
      {Script().Op(Opcode::Shop, {1, 2, 3, 4}), {'s', 1, 2, 3, 4}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.script.bytes(), c.bytes);
  EXPECT_THROW(Script().Gold(32768), std::out_of_range);
  EXPECT_THROW(Script().Message(std::string(256, 'x')), std::length_error);
  EXPECT_THROW(Script().Teleport(32, 0, 0, 0), std::out_of_range);
  EXPECT_THROW(Script().Op(Opcode::Teleport, {1, 2}), std::logic_error) << "a place is three bytes";
  EXPECT_THROW(Script().Op(Opcode::End, {0}), std::logic_error);
}

TEST(EventWriterTest, PagesAndRecords) {
  EXPECT_EQ(HomePage(3, 2, 5, 4, 70, 1, 2), (PageHeader{67, 0, 85, 0, 0, 70, 1, 2}));
  EXPECT_EQ(BlankPage(), (PageHeader{128, 0, 200, 0x10, 0x27, 0, 0, 0}));
  EXPECT_EQ(ConditionPage({.item = 5, .members = 3, .flag = 9, .gold = 0x0102}, 6, 1, 1),
            (PageHeader{5, 3, 9, 2, 1, 6, 1, 1}));
  // The page record is 0xFF, a 0 and the eight header bytes, whose sixth is the 1 given here; ':'
  // is the End instruction.
  EventFileBuilder file;
  file.PageRecord(HomePage(0, 0, 0, 0, 1)).Records(Script().End());
  EXPECT_EQ(file.bytes(), (Bytes{0xFF, 0, 0, 0, 0, 0, 0, 1, 0, 0, ':'}));
  EXPECT_EQ(EventFileName(7), "Ivent07.dat");
  EXPECT_EQ(EventFileName(15), "Ivent15.dat");
}

TEST(EventWriterTest, ShiftJisText) {
  EXPECT_EQ(SjisText("A宝"), "A\x95\xF3");
  EXPECT_THROW(SjisText("\xF0\x9F\x98\x80"), std::runtime_error);  // no emoji in code page 932
}

// A file holds 8 × 8 screens of 20 × 12 tiles, 15360 bytes, with four files to a row. Screen (9,
// 17) is in file 1 + 2 × 4 = 9, at place 1 + 1 × 8 = 9 within it, so it starts at 9 × 240 = 2160.
TEST(MapWriterTest, ScreensLandInTheirFile) {
  WorldMapWriter map(3);
  map.SetTile(9, 17, 0, 0, 40);
  map.SetTile(9, 17, 19, 11, 41);
  map.SetTile(24, 0, 0, 0, 42);
  EXPECT_EQ(map.MapFile(9)[2160], 40);
  EXPECT_EQ(map.MapFile(9)[2160 + 239], 41);
  EXPECT_EQ(map.MapFile(3)[0], 42);
  EXPECT_EQ(map.MapFile(0).size(), 15360u);
  EXPECT_EQ(MapFileName(4), "Map04.dat");
}

}  // namespace
}  // namespace gamefolder
