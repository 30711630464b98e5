/*
 * Checks the fixed-size record files for items, magic, players and enemies. The tests encode a few
 * records and look at slices at computed offsets, so they also show that short lists are filled up
 * to the full file size. Limits on counts, name lengths and indices must raise invalid_argument.
 */
#include <gmock/gmock.h>

#include <stdexcept>

#include "tools/gamefolder/enemies.h"
#include "tools/gamefolder/items.h"
#include "tools/gamefolder/magic.h"
#include "tools/gamefolder/players.h"

namespace gamefolder {
namespace {

using ::testing::ElementsAre;

// Does no bounds check: from + n must lie within b, so the tests assert the file size first.
Bytes Slice(const Bytes& b, std::size_t from, std::size_t n) {
  return Bytes(b.begin() + static_cast<std::ptrdiff_t>(from), b.begin() + static_cast<std::ptrdiff_t>(from + n));
}

TEST(RecordWriters, ItemAndMagicRecordLayout) {
  // 128 records of 26 bytes: a 17-byte name field padded with zeros, then the numbers, low byte
  // first. Record 1 therefore starts at 26.
  const Bytes items = EncodeItems({{}, {"Sword", 0x1234, 1, 0xBEEF, 0xA5}});
  ASSERT_EQ(items.size(), 3328u);
  EXPECT_THAT(Slice(items, 26, 6), ElementsAre('S', 'w', 'o', 'r', 'd', 0));
  EXPECT_THAT(Slice(items, 26 + 17, 9), ElementsAre(0x34, 0x12, 1, 0xEF, 0xBE, 0xA5, 0, 0, 0));

  const Bytes magic = EncodeMagic({{}, {}, {"Fire", 200, 0x0102}});
  ASSERT_EQ(magic.size(), 640u);
  EXPECT_THAT(Slice(magic, 40 + 17, 3), ElementsAre(200, 0x02, 0x01));

  EXPECT_THROW(EncodeItems(std::vector<ItemRecord>(129)), std::invalid_argument);
  EXPECT_THROW(EncodeMagic({{"ABCDEFGHIJKLMNOPQR", 0, 0}}), std::invalid_argument);  // 18 bytes
}

TEST(RecordWriters, PlayerRecordsAndStartData) {
  PlayerRecord p{"Ann", 2, 3, 4, 5, 6, 7, 63, {}};
  p.learnLevels[0] = 1;
  p.learnLevels[31] = 99;
  StartData start;
  start.hero = {5, 3, 7, 2};
  start.gold = 0x1234;
  start.newGameBgm = 9;
  start.members = {1, 0, 255, 255};
  start.ship = {31, 31, 19, 11};
  start.shipGraphic = 70;
  start.airship = {0, 1, 0, 0};
  start.airshipGraphic = 71;
  start.battleBgm = 4;
  start.worldSize = 0x0F;
  start.shipBgm = 5;
  start.airshipBgm = 6;
  const Bytes file = EncodePlayers({{}, p}, start);
  // Eight player records of 56 bytes take 448 bytes, and the start data adds 22. In a record the
  // learn levels fill bytes 24 to 55, so the last one is at 56 + 55.
  ASSERT_EQ(file.size(), 470u);
  EXPECT_THAT(Slice(file, 56 + 17, 8), ElementsAre(2, 3, 4, 5, 6, 7, 63, 1));
  EXPECT_EQ(file[56 + 55], 99);
  EXPECT_THAT(Slice(file, 448, 22),
              ElementsAre(5 + 3 * 32, 0, 7 + 40, 0x34, 0x12, 9, 1, 0, 255, 255, 0xFF, 0x03, 19 + 220, 70, 32, 0, 0, 71,
                          4, 0x0F, 5, 6));
}

TEST(RecordWriters, EnemyMapDefaultsToNoEncounters) {
  // The entry is column 2, row 1, value 7, stored at 2 + 1 × 32 = 34. Cells not listed hold 32.
  const Bytes map = EncodeEnemyMap({{2, 1, 7}});
  ASSERT_EQ(map.size(), 1024u);
  EXPECT_EQ(map[2 + 32], 7);
  EXPECT_EQ(map[0], 32);
  EXPECT_THROW(EncodeEnemyMap({{32, 0, 1}}), std::invalid_argument);
  EnemyRecord bad;
  bad.abilities = {48};
  EXPECT_THROW(EncodeEnemies({{bad}}), std::invalid_argument);
}

}  // namespace
}  // namespace gamefolder
