// The windows that show party data: the command menu's party table, one
// member's status, the equipment screen's member list, attribute panel and
// equipment slots, and the two paged lists of the inventory and of a
// member's magic.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "player/game/menu/window.h"

namespace vn {

class TVnPlayer;

// Whether the player has a status mark (fallen, paralysed or poisoned).
bool HasStatusMark(const TVnPlayer& player);

// The status mark at (column, row): the skull for 0 HP, else "ﾏﾋ" when
// paralysed, else "毒" when poisoned, else nothing.
void DrawStatusMark(TVnDrawWindow& window, const TVnPlayer& player, int column, int row);

// The attribute panel: its labels always, and the values of member
// `memberIndex` when that slot has a member. It stands on fixed screen
// cells whatever the window's rectangle.
void DrawAttributeBlock(TVnDrawWindow& window, int memberIndex);

// What the equipment screen's panel shows: attack, defence, speed, strength,
// vitality, intelligence, luck, then the item numbers of weapon, armour,
// shield, helmet and ring.
using EquipSnapshot = std::array<std::int32_t, 12>;

// The party index whose attributes the equipment screen shows, and the values
// last taken of it (TVnEquipStatusWindow::TakeSnapshot).
extern std::int32_t& EquipStatusMember;
extern EquipSnapshot& EquipStatusSnapshot;

// The party table of the command menu: one selectable row per party slot.
class TVnCommandConditionWindow : public TVnSelectWindow {
 public:
  explicit TVnCommandConditionWindow(TVnWindowControl& owner);
  void Draw() override;
  // No row has a formation number yet.
  void ClearOrder() { Order.fill(0); }
  // A choice of a member begins: the cursor on the first row, shown, with
  // or without the formation numbers.
  void BeginChoice(bool showOrder) {
    Cursor = 0;
    CursorVisible = true;
    ShowOrder = showOrder;
  }

  bool ShowOrder = false;            // draw the formation numbers
  std::array<std::int32_t, 4> Order{};  // per row; 0 = none yet
};

// The full status of one member.
class TVnStatusWindow : public TVnDrawWindow {
 public:
  explicit TVnStatusWindow(TVnWindowControl& owner);
  void Draw() override;

  std::int32_t MemberIndex = 0;  // the party index shown
};

// The inventory as a paged list of its 50 slots.
class TVnItemWindow : public TVnPageWindow {
 public:
  static constexpr int kEntries = 50;

  explicit TVnItemWindow(TVnWindowControl& owner);
  // The entry's text; empty outside the list.
  std::string GetItemText(int index) const override;
  void Rebuild() override;

  std::vector<std::string> Entries;  // one per inventory slot
};

// A member's magic as a paged list: known magic first, then empty entries.
class TVnMagicWindow : public TVnPageWindow {
 public:
  static constexpr int kEntries = 32;
  static constexpr int kNoMagic = 32;  // the number of an empty entry

  struct Entry {
    std::string Text;
    int Magic = kNoMagic;
  };

  explicit TVnMagicWindow(TVnWindowControl& owner);
  std::string GetItemText(int index) const override;
  void Rebuild() override;
  // The magic number of the confirmed entry / of the entry under the cursor;
  // 32 for an empty entry.
  int SelectedMagic() const { return MagicAt(SelectedIndex); }
  int CurrentMagic() const { return MagicAt(CurrentIndex()); }

  std::vector<Entry> Entries;
  std::int32_t MemberIndex = 0;  // the party index whose magic is listed

 private:
  int MagicAt(int index) const;
};

// The members to put an item on, with whether each may wear it.
class TVnEquipPlayerWindow : public TVnSelectWindow {
 public:
  static constexpr std::int32_t kNoEquipItem = 128;

  explicit TVnEquipPlayerWindow(TVnWindowControl& owner);
  void Draw() override;

  std::int32_t EquipItem = kNoEquipItem;  // the item about to be put on
};

// The attribute panel of the equipment screen.
class TVnEquipStatusWindow : public TVnDrawWindow {
 public:
  explicit TVnEquipStatusWindow(TVnWindowControl& owner);
  // Shows the snapshot, not the live values, so a change of equipment shows
  // only once the snapshot is taken again.
  void Draw() override;
  // Stores the values of member EquipStatusMember; keeps the old ones when
  // that slot has no member.
  static void TakeSnapshot();
};

// One member's five equipment slots.
class TVnRemoveWindow : public TVnSelectWindow {
 public:
  explicit TVnRemoveWindow(TVnWindowControl& owner);
  // Rebuilds the five slot lines from the member's equipment, then draws them.
  void Draw() override;
  // Lines 0..4: weapon, armour, shield, helmet and ring with their names.
  void RebuildLines();

  std::int32_t MemberIndex = 0;  // the party index whose equipment is listed
};

}  // namespace vn
