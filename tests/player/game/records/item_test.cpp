/*
 * Checks the item table and the inventory kept in Belongings. The inventory is two parallel arrays
 * of 50 slots, item numbers and counts, where the first kNoItem marks the end of the used part.
 * The fixture defines a few items straight in ItemTable; tests then lay out slots with Hold, call
 * an inventory method and compare what Held returns. Held also checks that nothing is left behind
 * the used slots, so a method that closes a gap badly fails in almost any test.
 */
#include "player/game/records/item.h"

#include <gmock/gmock.h>

#include <utility>
#include <vector>

#include "player/formats/qfile.h"
#include "player/game/gamedatatest.h"
#include "player/game/records/magic.h"
#include "player/platform/sjis.h"
#include "tools/gamefolder/items.h"

namespace vn {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using Slots = std::vector<std::pair<int, int>>;

constexpr int kPotion = 1, kHerb = 2, kSword = 3, kKey = 4, kRing = 5, kStone = 6, kScroll = 7, kJunk = 8;

class ItemTest : public GameDataTest {
 protected:
  void SetUp() override {
    // The base class goes first, so that these definitions stand on top of whatever it puts into
    // the tables.
    GameDataTest::SetUp();
    Define(kPotion, kKindHpMedicine, 30);
    Define(kHerb, kKindAntidote, 0);
    Define(kSword, kKindWeapon, 5);
    // What the value means depends on the kind: here it is the key's number, for the scroll the
    // number of a magic, for weapons a figure to sort by.
    Define(kKey, kKindKey, 2);
    Define(kRing, kKindRing, 1);
    Define(kStone, kKindLast, 0);
    Define(kScroll, kKindMagic, 20);
    Define(kJunk, 40, 0);  // a kind no valid file has
  }
  static void Define(int id, std::uint8_t kind, int value) {
    ItemTable[static_cast<std::size_t>(id)].Kind = kind;
    ItemTable[static_cast<std::size_t>(id)].Value = value;
  }
  static void Hold(const Slots& slots) {
    // Writes the arrays directly instead of calling AddItem, so a test can lay out split stacks
    // and other states in any order. Clearing first leaves the slots after the given ones empty.
    Belongings.ClearBelongings();
    for (std::size_t i = 0; i < slots.size(); ++i) {
      Belongings.ItemIds[i] = static_cast<std::uint8_t>(slots[i].first);
      Belongings.Counts[i] = static_cast<std::uint8_t>(slots[i].second);
    }
  }
  // The used slots, and a check that every slot after them is empty.
  static Slots Held() {
    Slots held;
    std::size_t i = 0;
    // The index carries on into the second loop, which starts at the first empty slot and has
    // nothing to do when all slots are used.
    for (; i < Belongings.ItemIds.size() && Belongings.ItemIds[i] != kNoItem; ++i) {
      held.emplace_back(Belongings.ItemIds[i], Belongings.Counts[i]);
    }
    for (; i < Belongings.ItemIds.size(); ++i) {
      EXPECT_EQ(Belongings.ItemIds[i], kNoItem) << "slot " << i;
      EXPECT_EQ(Belongings.Counts[i], 0) << "slot " << i;
    }
    return held;
  }
};

TEST_F(ItemTest, ReadsEveryFieldOfItemDat) {
  std::vector<gamefolder::ItemRecord> items(128);
  items[0] = {Sjis("やくそう"), 65535, kKindHpMedicine, 40000, 0x81};
  // 0x02 sets entry 1 of Equippable, so the lowest bit stands for the first entry; 0x81 alone
  // reads the same from both ends.
  items[127] = {"ABCDEFGHIJKLMNOPQ", 10, kKindMagic, 3, 0x02};  // 17 bytes: no terminator
  gamefolder::Bytes file = gamefolder::EncodeItems(items);
  file.push_back(0xEE);  // a longer file is fine
  WriteGameFile("ITEM.DAT", file);

  LoadItemFile(folder.Path());

  const TVnItem& first = ItemTable[0];
  EXPECT_EQ(first.Name, Sjis("やくそう"));
  EXPECT_EQ(first.Price, 65535);
  EXPECT_EQ(first.Kind, kKindHpMedicine);
  EXPECT_EQ(first.Value, 40000);
  EXPECT_THAT(first.Equippable, ElementsAre(true, false, false, false, false, false, false, true));
  EXPECT_EQ(ItemTable[127].Name, "ABCDEFGHIJKLMNOPQ");
  EXPECT_THAT(ItemTable[127].Equippable, ElementsAre(false, true, false, false, false, false, false, false));
  EXPECT_EQ(ItemTable[kNoItem].Name, std::string(16, ' '));
  EXPECT_EQ(ItemTable[kNoItem].Price, 0);
  EXPECT_THAT(ItemTable[kNoItem].Equippable, ::testing::Each(false));
}

TEST_F(ItemTest, MissingOrShortItemDatFails) {
  EXPECT_THROW(LoadItemFile(folder.Path()), TQFile::CantOpen);
  // A file of 128 records of 26 bytes has 3328 bytes; this one lacks the last.
  WriteGameFile("Item.dat", Cut(gamefolder::EncodeItems({}), 3327));
  EXPECT_THROW(LoadItemFile(folder.Path()), TQFile::CantRead);
}

TEST_F(ItemTest, NumbersOutsideTheTableReadAsTheEmptyItem) {
  for (int id : {-1, 129, 200, 255}) EXPECT_EQ(&GetItem(id), &ItemTable[kNoItem]) << id;
  // Ranks run from 0, sorted first, to 12. Unknown kinds share rank 12, so a bad kind byte still
  // gives a usable rank.
  EXPECT_EQ(KindRank(7), 0);
  EXPECT_EQ(KindRank(0), 11);
  for (int kind : {12, 13, 255}) EXPECT_EQ(KindRank(kind), 12) << kind;
}

TEST_F(ItemTest, TargetClassOfUsingAnItem) {
  Define(20, kKindMagic, 3);   // all allies
  Define(21, kKindMagic, 32);  // names no magic
  Define(22, kKindMpMedicine, 5);
  Define(23, kKindParalysisCure, 0);
  // An item of the magic kind takes the class of the magic its value names: the scroll's 20 gives
  // 3 in battle and 0 on the map. Medicine and cures give 1 in both, and things that cannot be
  // used give 0.
  struct Case {
    int item, battle, field;
  } cases[] = {
      {kPotion, 1, 1}, {22, 1, 1},   {kHerb, 1, 1}, {23, 1, 1},     {kScroll, 3, 0}, {20, 2, 2},
      {21, 0, 0},      {kSword, 0, 0}, {kKey, 0, 0}, {kStone, 0, 0}, {kJunk, 0, 0},   {kNoItem, 0, 0}, {250, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ItemTargetClass(c.item, kDisplayBattle), c.battle) << c.item;
    EXPECT_EQ(ItemTargetClass(c.item, kDisplayMap), c.field) << c.item;
  }
}

TEST_F(ItemTest, AddingFillsStacksOfNinetyNine) {
  // The first 99 fill one stack and the hundredth opens a second.
  for (int i = 0; i < 100; ++i) ASSERT_TRUE(Belongings.AddItem(kPotion));
  EXPECT_THAT(Held(), ElementsAre(std::pair(kPotion, 99), std::pair(kPotion, 1)));
  // Adding the empty item counts as a success but takes no slot.
  EXPECT_TRUE(Belongings.AddItem(kNoItem));
  EXPECT_EQ(Held().size(), 2u);
}

TEST_F(ItemTest, AddingToAFullInventoryFailsAndChangesNothing) {
  Slots full(50, {kPotion, 99});
  // With all slots taken, an item fits only into a stack of its own kind below 99, which here is
  // just the sword's.
  full[49] = {kSword, 3};
  Hold(full);
  EXPECT_FALSE(Belongings.AddItem(kHerb));
  EXPECT_FALSE(Belongings.AddItem(kPotion));
  EXPECT_THAT(Held(), ElementsAreArray(full));
  EXPECT_TRUE(Belongings.AddItem(kSword));
  EXPECT_EQ(Belongings.Counts[49], 4);
}

TEST_F(ItemTest, RemovingTakesFromTheLastSlotHoldingTheItem) {
  Hold({{kPotion, 99}, {kHerb, 1}, {kPotion, 5}});
  EXPECT_TRUE(Belongings.RemoveItem(kPotion));
  EXPECT_THAT(Held(), ElementsAre(std::pair(kPotion, 99), std::pair(kHerb, 1), std::pair(kPotion, 4)));
  // The remaining four empty the last stack and its slot goes; the next removal then takes from
  // the 99 in front.
  for (int i = 0; i < 4; ++i) Belongings.RemoveItem(kPotion);
  EXPECT_THAT(Held(), ElementsAre(std::pair(kPotion, 99), std::pair(kHerb, 1)));
  Belongings.RemoveItem(kPotion);
  Belongings.RemoveItem(kHerb);  // the slots behind move up
  EXPECT_THAT(Held(), ElementsAre(std::pair(kPotion, 98)));
  EXPECT_FALSE(Belongings.RemoveItem(kSword));
  // Like adding it, removing the empty item succeeds without a change, while an item not held
  // gives false.
  EXPECT_TRUE(Belongings.RemoveItem(kNoItem));
  EXPECT_THAT(Held(), ElementsAre(std::pair(kPotion, 98)));
}

TEST_F(ItemTest, FindingStopsAtTheFirstEmptySlot) {
  Hold({{kPotion, 1}, {kHerb, 2}});
  Belongings.ItemIds[5] = kSword;  // beyond a gap: not looked at
  Belongings.Counts[5] = 1;
  EXPECT_EQ(Belongings.FindItem(kHerb), 1);
  // Looking for kNoItem finds the first free slot, and -1 means that the inventory is full.
  EXPECT_EQ(Belongings.FindItem(kNoItem), 2);
  EXPECT_EQ(Belongings.FindItem(kSword), -1);
  Slots full(50, {kPotion, 1});
  Hold(full);
  EXPECT_EQ(Belongings.FindItem(kNoItem), -1);
}

TEST_F(ItemTest, KeysAreLookedForUpToTheFirstEmptySlot) {
  Hold({{kPotion, 1}, {kKey, 1}});
  // The key is matched by its value, 2, not by its item number, 4.
  EXPECT_TRUE(Belongings.HasKeyItem(2));
  EXPECT_FALSE(Belongings.HasKeyItem(1));
  Hold({{kPotion, 1}});
  Belongings.ItemIds[3] = kKey;
  Belongings.Counts[3] = 1;
  EXPECT_FALSE(Belongings.HasKeyItem(2));
}

TEST_F(ItemTest, SortingOrdersByKindRankValueNumberAndCount) {
  Hold({{kSword, 1}, {kPotion, 2}, {kKey, 1}, {kPotion, 9}});
  Belongings.SortBelongings();
  // Two stacks of the same item are put with the larger count first.
  EXPECT_THAT(Held(), ElementsAre(std::pair(kPotion, 9), std::pair(kPotion, 2), std::pair(kSword, 1), std::pair(kKey, 1)));

  Define(30, kKindWeapon, 9);
  Define(31, kKindWeapon, 5);  // same value as the sword, higher number
  Hold({{kStone, 1}, {kJunk, 1}, {30, 1}, {31, 1}, {kRing, 1}, {kScroll, 1}, {kHerb, 1}, {kSword, 1}, {0, 1}});
  Belongings.SortBelongings();
  // Value goes before number: 31 with value 5 comes ahead of 30 with value 9, while the sword and
  // 31 tie on value and go by number. The stone and the junk share the last rank and value 0, so 6
  // comes before 8.
  EXPECT_THAT(Held(), ElementsAre(std::pair(kHerb, 1), std::pair(kScroll, 1), std::pair(kSword, 1), std::pair(31, 1),
                                  std::pair(30, 1), std::pair(kRing, 1), std::pair(0, 1), std::pair(kStone, 1),
                                  std::pair(kJunk, 1)));
}

TEST_F(ItemTest, DiscardingEmptiesTheChosenSlot) {
  // The slot the player chose goes, not the first one holding that item.
  Hold({{kPotion, 99}, {kHerb, 3}, {kPotion, 7}});
  Belongings.DiscardSlot(2);
  EXPECT_THAT(Held(), ElementsAre(std::pair(kPotion, 99), std::pair(kHerb, 3)));
  Belongings.DiscardSlot(0);
  EXPECT_THAT(Held(), ElementsAre(std::pair(kHerb, 3)));
  // Before the table, an empty slot and one past the last slot: none of them may change anything.
  for (int position : {-1, 1, 50}) Belongings.DiscardSlot(position);
  EXPECT_THAT(Held(), ElementsAre(std::pair(kHerb, 3)));
}

TEST_F(ItemTest, MovingASlotToTheEnd) {
  Hold({{kPotion, 99}, {kHerb, 3}, {kPotion, 7}});
  // The moved potions join the other stack under the limit of 99: 99 and 7 make 106, which again
  // gives a full stack and one of 7, now behind the herb.
  Belongings.MoveSlotToEnd(0);
  EXPECT_THAT(Held(), ElementsAre(std::pair(kHerb, 3), std::pair(kPotion, 99), std::pair(kPotion, 7)));

  Hold({{kPotion, 5}, {kHerb, 3}});
  Belongings.MoveSlotToEnd(0);
  EXPECT_THAT(Held(), ElementsAre(std::pair(kHerb, 3), std::pair(kPotion, 5)));

  Slots full(50, {kHerb, 1});
  full[0] = {kPotion, 4};
  Hold(full);
  // There is no free slot to move into, so the slot's own place has to be given up first; all 50
  // stay in use.
  Belongings.MoveSlotToEnd(0);
  EXPECT_EQ(Held().back(), std::pair(kPotion, 4));
  EXPECT_EQ(Held().size(), 50u);

  Hold({{kPotion, 5}});
  for (int position : {-1, 1, 50}) Belongings.MoveSlotToEnd(position);
  EXPECT_THAT(Held(), ElementsAre(std::pair(kPotion, 5)));
}

TEST_F(ItemTest, DamagedSaveValuesStayInsideTheTables) {
  // Item numbers above 128 and a used slot with count 0, as a damaged save may hold.
  std::array<std::uint8_t, 50> ids, counts;
  // The arrays start without defined values, and kNoItem is needed to end the used part.
  ids.fill(kNoItem);
  counts.fill(0);
  ids[0] = 200, counts[0] = 0;
  ids[1] = kPotion, counts[1] = 150;
  ids[2] = 255, counts[2] = 3;
  Belongings.CopyBelongingsFrom(ids, counts);
  Belongings.SortBelongings();
  // Numbers outside the table sort as the empty item, and among themselves by number. The stored
  // numbers and counts are kept as they are, even 150.
  EXPECT_THAT(Held(), ElementsAre(std::pair(kPotion, 150), std::pair(200, 0), std::pair(255, 3)));
  EXPECT_TRUE(Belongings.AddItem(kPotion));  // the over-full stack takes no more
  EXPECT_TRUE(Belongings.RemoveItem(200));   // count 0 empties its slot
  EXPECT_FALSE(Belongings.HasKeyItem(0));
  EXPECT_EQ(ItemTargetClass(255, kDisplayBattle), 0);
  std::array<std::uint8_t, 50> idsOut, countsOut;
  Belongings.CopyBelongingsTo(idsOut, countsOut);
  // The new potion took slot 3, and removing 200 then closed slot 1, so 255 and that potion each
  // moved up by one.
  EXPECT_THAT(std::vector(idsOut.begin(), idsOut.begin() + 4), ElementsAre(kPotion, 255, kPotion, kNoItem));
  EXPECT_THAT(std::vector(countsOut.begin(), countsOut.begin() + 4), ElementsAre(150, 3, 1, 0));
}

}  // namespace
}  // namespace vn
