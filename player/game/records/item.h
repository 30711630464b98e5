// The item table read from Item.dat and the party's inventory.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "player/formats/gamefiles.h"
#include "player/game/displaymode.h"

namespace vn {

constexpr std::uint8_t kNoItem = 128;    // the empty item: no item anywhere
constexpr int kBelongingSlots = 50;
constexpr std::uint8_t kMaxItemCount = 99;

// Item kinds; Value means something different for each.
enum ItemKind : std::uint8_t {
  kKindNone = 0,
  kKindWeapon = 1,
  kKindArmour = 2,
  kKindShield = 3,
  kKindHelmet = 4,
  kKindRing = 5,
  kKindKey = 6,
  kKindHpMedicine = 7,
  kKindMpMedicine = 8,
  kKindAntidote = 9,
  kKindParalysisCure = 10,
  kKindMagic = 11,
  kKindLast = 12,
};

struct TVnItem {
  std::string Name;  // Shift-JIS
  int Price = 0;     // buying price; 0: cannot be sold
  std::uint8_t Kind = 0;
  int Value = 0;
  std::array<bool, 8> Equippable{};  // by player 0..7
};

// Entry 128 is the empty item.
extern std::array<TVnItem, kItemCount + 1>& ItemTable;

// The empty item: sixteen spaces, nothing else.
TVnItem EmptyItem();

// The entry of `item`; any number outside 0..128 (from a damaged save or
// script) reads as the empty item.
const TVnItem& GetItem(int item);

// Sort rank of an item kind; kinds above 12 rank like 12.
int KindRank(int kind);

// Reads Item.dat of the game folder into ItemTable. Throws TQFile::CantOpen,
// or TQFile::CantRead for a file shorter than 128 records.
void LoadItemFile(const std::string& folder);

// Target class of using `item` in the given display mode (battle: 4):
// 0 not usable, 1 one ally, 2 all allies, 3 one enemy, 4 all enemies.
int ItemTargetClass(int item, TVnDisplayMode displayMode);

// The party's inventory: used slots packed at the front, empty ones
// (item 128, count 0) after them.
struct TVnBelonging {
  std::array<std::uint8_t, kBelongingSlots> ItemIds;
  std::array<std::uint8_t, kBelongingSlots> Counts;

  TVnBelonging() { ClearBelongings(); }

  void ClearBelongings();
  // The first slot holding `item`; -1 once an empty slot is met (FindItem(128)
  // is the first empty slot).
  int FindItem(int item) const;
  // False when no slot has room; item 128 is a no-op that succeeds.
  bool AddItem(int item);
  // Takes one from the last slot holding `item`; false when none is held.
  bool RemoveItem(int item);
  // Some held item is a key with this number (stops at the first empty slot).
  bool HasKeyItem(int key) const;
  void SortBelongings();
  // Empties slot `position` with its whole count; the slots behind move up.
  void DiscardSlot(int position);
  // Moves slot `position` behind every other held item (a full stack gives
  // way to a smaller one of the same item further down).
  void MoveSlotToEnd(int position);

  // The two 50-byte arrays of a saved game.
  void CopyBelongingsFrom(std::span<const std::uint8_t, kBelongingSlots> ids,
                          std::span<const std::uint8_t, kBelongingSlots> counts);
  void CopyBelongingsTo(std::span<std::uint8_t, kBelongingSlots> ids,
                        std::span<std::uint8_t, kBelongingSlots> counts) const;

 private:
  void RemoveSlot(int position);  // the slots behind move up
};

extern TVnBelonging& Belongings;

}  // namespace vn
