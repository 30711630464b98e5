/*
 * Checks that magic records are read from Magic.dat into MagicTable and that each magic number
 * gives the right target class for the display mode.
 */
#include "player/game/records/magic.h"

#include <gtest/gtest.h>

#include "player/formats/qfile.h"
#include "player/game/gamedatatest.h"
#include "player/platform/sjis.h"
#include "tools/gamefolder/magic.h"

namespace vn {
namespace {

using MagicTest = GameDataTest;

TEST_F(MagicTest, ReadsEveryFieldOfMagicDat) {
  std::vector<gamefolder::MagicRecord> magic(32);
  // Cost and power at the top of one and two bytes show that both are read without a sign.
  magic[0] = {Sjis("ホイム"), 255, 65535};
  magic[31] = {"Blast", 12, 300};
  WriteGameFile("magic.dat", gamefolder::EncodeMagic(magic));
  LoadMagicFile(folder.Path());
  EXPECT_EQ(MagicTable[0].Name, Sjis("ホイム"));
  EXPECT_EQ(MagicTable[0].Cost, 255);
  EXPECT_EQ(MagicTable[0].Power, 65535);
  EXPECT_EQ(MagicTable[31].Name, "Blast");
  EXPECT_EQ(MagicTable[31].Cost, 12);
  EXPECT_EQ(MagicTable[31].Power, 300);
}

TEST_F(MagicTest, MissingOrShortMagicDatFails) {
  EXPECT_THROW(LoadMagicFile(folder.Path()), TQFile::CantOpen);
  // 32 records of 20 bytes make 640, so this file lacks its last byte and is refused whole.
  WriteGameFile("Magic.dat", Cut(gamefolder::EncodeMagic({}), 639));
  EXPECT_THROW(LoadMagicFile(folder.Path()), TQFile::CantRead);
}

TEST_F(MagicTest, TargetClassesInBattleAndField) {
  struct Case {
    int first, last, battle, field;
  } cases[] = {
      {0, 2, 1, 1}, {3, 4, 2, 2},   {5, 5, 0, 0},   {6, 7, 1, 1},   {8, 13, 3, 0},
      {14, 16, 1, 0}, {17, 22, 3, 0}, {23, 25, 4, 0}, {26, 28, 3, 0}, {29, 31, 4, 0},
  };
  // The ranges cover magic 0 to 31 without a gap. The battle class holds in battle alone; the six
  // other modes listed share the field class.
  for (const Case& c : cases) {
    for (int m = c.first; m <= c.last; ++m) {
      EXPECT_EQ(MagicTargetClass(m, kDisplayBattle), c.battle) << m;
      for (TVnDisplayMode mode : {kDisplayTitle, kDisplayTitleMenu, kDisplayMap, kDisplayCommandMenu, kDisplayEnding,
                                  kDisplayQuitting}) {
        EXPECT_EQ(MagicTargetClass(m, mode), c.field) << m << " mode " << mode;
      }
    }
  }
  // Numbers that name no magic give 0, meaning no target, instead of reading outside a table.
  for (int m : {-1, 32, 255}) EXPECT_EQ(MagicTargetClass(m, kDisplayBattle), 0) << m;
}

}  // namespace
}  // namespace vn
