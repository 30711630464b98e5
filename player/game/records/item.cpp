/*
 * Fills the item table from fixed-size records and keeps the inventory as two parallel arrays, ids
 * and counts, where slot i of one belongs to slot i of the other. Used slots stay packed at the
 * front: searches stop at the first empty slot, and whatever empties a slot goes through
 * RemoveSlot, which closes the gap. An item may fill several slots once a stack is full. Sorting
 * and target classes look up kinds and values through GetItem, so the table must be loaded first.
 */
#include "player/game/records/item.h"

#include <algorithm>
#include <utility>

#include "player/common/helpers.h"
#include "player/formats/qfile.h"
#include "player/formats/recordbytes.h"
#include "player/game/records/magic.h"
#include "player/platform/gamefile.h"

namespace vn {

namespace {

// Indexed by kind. HP medicine (7) ranks 0 and sorts first, magic items rank 4, weapons to rings 5
// to 9, keys 10, and kind 0 comes after them with 11.
constexpr std::array<int, 13> kKindRank = {11, 5, 6, 7, 8, 9, 10, 0, 1, 2, 3, 4, 12};

// Negative: a before b.
int CompareSlots(std::uint8_t idA, std::uint8_t countA, std::uint8_t idB, std::uint8_t countB) {
  const bool emptyA = idA == kNoItem, emptyB = idB == kNoItem;
  // Empty slots sort behind all held items, which keeps the used slots packed at the front after a
  // sort.
  if (emptyA || emptyB) return emptyA == emptyB ? 0 : (emptyA ? 1 : -1);
  const TVnItem& a = GetItem(idA);
  const TVnItem& b = GetItem(idB);
  if (KindRank(a.Kind) != KindRank(b.Kind)) return KindRank(a.Kind) - KindRank(b.Kind);
  if (a.Value != b.Value) return a.Value < b.Value ? -1 : 1;
  if (idA != idB) return idA - idB;
  // The larger stack of the same item comes first, so 99 stands before 5 and the partly filled
  // stack stays behind the full one.
  return countB - countA;
}

}  // namespace

TVnItem EmptyItem() {
  TVnItem item;
  item.Name = std::string(16, ' ');
  return item;
}

const TVnItem& GetItem(int item) {
  // The test is > rather than >= because the table has one entry more than the file has records:
  // the empty item at the end.
  if (item < 0 || item > kItemCount) return ItemTable[kNoItem];
  return ItemTable[static_cast<std::size_t>(item)];
}

int KindRank(int kind) {
  if (kind < 0 || kind >= static_cast<int>(kKindRank.size())) return kKindRank.back();
  return kKindRank[static_cast<std::size_t>(kind)];
}

void LoadItemFile(const std::string& folder) {
  // The empty entry is not in the file and has to be set here.
  ItemTable[kNoItem] = EmptyItem();
  std::array<std::uint8_t, kItemCount * kItemRecordSize> file;
  // The whole file goes into a local buffer first, so a failed read throws before any entry that
  // comes from the file has changed.
  TQFile(FindGameFile(AddTrailingBackslash(folder), "Item.dat"), "rb").Read(file.data(), file.size());
  for (int i = 0; i < kItemCount; ++i) {
    const std::uint8_t* r = file.data() + i * kItemRecordSize;
    TVnItem& item = ItemTable[static_cast<std::size_t>(i)];
    item.Name = RecordName(r);
    item.Price = ReadU16(r + 17);
    item.Kind = r[19];
    item.Value = ReadU16(r + 20);
    // Bit p stands for player p: a byte of 5 lets players 0 and 2 equip the item.
    for (int p = 0; p < 8; ++p) item.Equippable[static_cast<std::size_t>(p)] = (r[22] >> p) & 1;
  }
}

// Medicines and cures aim at one ally in every display mode; only for a magic item, whose Value is
// the magic number, does the mode matter.
int ItemTargetClass(int item, TVnDisplayMode displayMode) {
  const TVnItem& entry = GetItem(item);
  switch (entry.Kind) {
    case kKindHpMedicine:
    case kKindMpMedicine:
    case kKindAntidote:
    case kKindParalysisCure:
      return 1;
    case kKindMagic:
      // A value that names no magic makes an item without use.
      return MagicTargetClass(entry.Value, displayMode);
    default:
      return 0;
  }
}

void TVnBelonging::ClearBelongings() {
  ItemIds.fill(kNoItem);
  Counts.fill(0);
}

int TVnBelonging::FindItem(int item) const {
  for (int i = 0; i < kBelongingSlots; ++i) {
    // The match is tested before the empty slot, otherwise FindItem(kNoItem) could not find one.
    if (ItemIds[static_cast<std::size_t>(i)] == item) return i;
    if (ItemIds[static_cast<std::size_t>(i)] == kNoItem) return -1;
  }
  return -1;
}

bool TVnBelonging::AddItem(int item) {
  if (item == kNoItem) return true;
  if (item < 0 || item > 255) return false;  // no byte can hold it
  for (std::size_t i = 0; i < ItemIds.size(); ++i) {
    if (ItemIds[i] == kNoItem) {
      ItemIds[i] = static_cast<std::uint8_t>(item);
      Counts[i] = 1;
      return true;
    }
    // A full stack is passed over, so with 99 held the next one opens a second stack in the first
    // empty slot.
    if (ItemIds[i] == item && Counts[i] < kMaxItemCount) {
      ++Counts[i];
      return true;
    }
  }
  return false;
}

bool TVnBelonging::RemoveItem(int item) {
  if (item == kNoItem) return true;
  // Searching from the back takes from the stack furthest down: stacks of 99 and 3 become 99 and
  // 2.
  for (int i = kBelongingSlots - 1; i >= 0; --i) {
    const auto s = static_cast<std::size_t>(i);
    if (ItemIds[s] != item) continue;
    if (Counts[s] <= 1) {  // a count of 0 (damaged save) empties the slot too
      RemoveSlot(i);
    } else {
      --Counts[s];
    }
    return true;
  }
  return false;
}

bool TVnBelonging::HasKeyItem(int key) const {
  for (std::uint8_t id : ItemIds) {
    if (id == kNoItem) return false;
    const TVnItem& item = GetItem(id);
    if (item.Kind == kKindKey && item.Value == key) return true;
  }
  return false;
}

void TVnBelonging::SortBelongings() {
  std::array<std::pair<std::uint8_t, std::uint8_t>, kBelongingSlots> slots;
  for (std::size_t i = 0; i < slots.size(); ++i) slots[i] = {ItemIds[i], Counts[i]};
  std::stable_sort(slots.begin(), slots.end(), [](const auto& a, const auto& b) {
    return CompareSlots(a.first, a.second, b.first, b.second) < 0;
  });
  for (std::size_t i = 0; i < slots.size(); ++i) {
    ItemIds[i] = slots[i].first;
    Counts[i] = slots[i].second;
  }
}

void TVnBelonging::DiscardSlot(int position) {
  if (position < 0 || position >= kBelongingSlots) return;
  const std::uint8_t item = ItemIds[static_cast<std::size_t>(position)];
  if (item == kNoItem) return;
  RemoveSlot(position);
}

void TVnBelonging::MoveSlotToEnd(int position) {
  if (position < 0 || position >= kBelongingSlots) return;
  const std::uint8_t item = ItemIds[static_cast<std::size_t>(position)];
  std::uint8_t count = Counts[static_cast<std::size_t>(position)];
  if (item == kNoItem) return;
  // A full stack trades counts with the last other stack of the item, so the full one stays
  // further up. With A 99, B 1, A 5, moving slot 0 gives B 1, A 99, A 5.
  if (count == kMaxItemCount) {
    for (int i = kBelongingSlots - 1; i > position; --i) {
      const auto s = static_cast<std::size_t>(i);
      if (ItemIds[s] != item) continue;
      std::swap(count, Counts[s]);
      break;
    }
  }
  // Removing first guarantees a free slot even when all 50 are in use.
  RemoveSlot(position);
  const int empty = FindItem(kNoItem);
  // RemoveSlot always leaves the last slot empty.
  const auto s = static_cast<std::size_t>(empty >= 0 ? empty : kBelongingSlots - 1);
  ItemIds[s] = item;
  Counts[s] = count;
}

void TVnBelonging::CopyBelongingsFrom(std::span<const std::uint8_t, kBelongingSlots> ids,
                                      std::span<const std::uint8_t, kBelongingSlots> counts) {
  // Ids and counts are taken as they stand; GetItem reads an id above 128 as the empty item.
  std::copy(ids.begin(), ids.end(), ItemIds.begin());
  std::copy(counts.begin(), counts.end(), Counts.begin());
}

void TVnBelonging::CopyBelongingsTo(std::span<std::uint8_t, kBelongingSlots> ids,
                                    std::span<std::uint8_t, kBelongingSlots> counts) const {
  std::copy(ItemIds.begin(), ItemIds.end(), ids.begin());
  std::copy(Counts.begin(), Counts.end(), counts.begin());
}

// The caller must pass a position in 0..49. For the last slot the loop does not run and the slot
// is just cleared.
void TVnBelonging::RemoveSlot(int position) {
  for (int i = position; i + 1 < kBelongingSlots; ++i) {
    ItemIds[static_cast<std::size_t>(i)] = ItemIds[static_cast<std::size_t>(i + 1)];
    Counts[static_cast<std::size_t>(i)] = Counts[static_cast<std::size_t>(i + 1)];
  }
  ItemIds.back() = kNoItem;
  Counts.back() = 0;
}

}  // namespace vn
