/*
 * Draws the party's condition, status, equipment, items and magic. The condition, status, member
 * choice and removal windows read the members at every draw and so follow changes by themselves.
 * The item and magic windows instead show entries prepared by Rebuild, which has to be called
 * after belongings, levels or the chosen member change. The equip status window shows a snapshot
 * and keeps it until TakeSnapshot is called. Status marks and the attribute panel are shared by
 * several of these windows.
 */
#include "player/game/menu/partywindows.h"

#include "player/common/helpers.h"
#include "player/game/displaymode.h"
#include "player/game/menu/windowcontrol.h"
#include "player/game/records/item.h"
#include "player/game/records/magic.h"
#include "player/game/records/party.h"
#include "player/game/records/player.h"
#include "player/platform/sjis.h"

namespace vn {


// Must cover the same conditions as DrawStatusMark: the member choice of the equipment screen uses
// it to decide whether a mark takes the place of the MP.
bool HasStatusMark(const TVnPlayer& player) { return player.HP == 0 || player.Paralysed || player.Poisoned; }

// Draws at most one mark, the first that applies of HP 0, paralysis and poison, so a member both
// paralysed and poisoned shows only the paralysis.
void DrawStatusMark(TVnDrawWindow& window, const TVnPlayer& player, int column, int row) {
  static const std::string paralysed = Sjis("ﾏﾋ");
  static const std::string poisoned = Sjis("毒");
  if (player.HP == 0) {
    window.DrawMark(column, row, 0);
  } else if (player.Paralysed) {
    window.WriteText(column, row, 0, paralysed);
  } else if (player.Poisoned) {
    window.WriteText(column, row, 0, poisoned);
  }
}

namespace {

// Indices into an EquipSnapshot.
enum SnapshotField {
  kAttack, kDefence, kSpeed, kStrength, kVitality, kIntelligence, kLuck,
  kWeapon, kArmour, kShield, kHelmet, kRing,
};

EquipSnapshot SnapshotOf(const TVnPlayer& p) {
  // The order must match SnapshotField, which indexes these values. Strength and vitality grow
  // with the level: strength 3 at level 5 gives 3 * 5 + 10 = 25, while intelligence 3 gives 15
  // without the 10. Luck is filled from GetEvasion. The last five are item numbers, whose names
  // are looked up when drawing.
  return {p.GetAttack(), p.GetDefense(), p.GetSpeed(), p.Strength * p.Level + 10, p.Vitality * p.Level + 10,
          p.Intelligence * p.Level, p.GetEvasion(), p.Weapon, p.Armour, p.Shield, p.Helmet, p.Ring};
}

// The panel's texts at screen cell (x, y), whatever the window's place.
void WriteAtScreenCell(TVnDrawWindow& window, int x, int y, std::string_view text) {
  // The same y of 21 becomes row 21 in the status window, whose top is 0, and row 3 in the equip
  // status window, whose top is 18. This lets both share one table of positions.
  window.WriteText(x - window.Area.Left, y - window.Area.Top, 0, text);
}

// The labels always; the values only when `values` is given.
void DrawAttributePanel(TVnDrawWindow& window, const EquipSnapshot* values) {
  struct Label {
    int x, y;
    const char* text;
  };
  // Each label's visible part ends where its value begins (column 43 or 59);
  // the trailing spaces belong to the texts.
  static const Label labels[] = {
      {35, 21, "攻撃力…　　　　　"},        {35, 24, "防御力…　　　　　"},
      {39, 27, "力…　　　　　"},            {37, 30, "体力…　　　　　"},
      {37, 33, "知力…　　　　　"},          {33, 36, "すばやさ…　　　　　"},
      {39, 39, "運…　　　　　"},            {53, 21, "武器／                "},
      {55, 24, "鎧／                "},      {55, 27, "盾／                "},
      {55, 30, "兜／                "},      {53, 33, "指輪／                "},
  };
  // The labels go first because the values are written over their trailing spaces. The attack
  // label, for example, has four full-width characters before its spaces, eight cells from 35, and
  // so its value begins at 43.
  for (const Label& l : labels) WriteAtScreenCell(window, l.x, l.y, Sjis(l.text));
  if (!values) return;

  struct Value {
    SnapshotField field;
    int y;
  };
  static constexpr Value numbers[] = {{kAttack, 21},   {kDefence, 24},      {kStrength, 27}, {kVitality, 30},
                                      {kIntelligence, 33}, {kSpeed, 36}, {kLuck, 39}};
  for (const Value& v : numbers) WriteAtScreenCell(window, 43, v.y, FormatWideNumber((*values)[v.field], 0));
  static constexpr Value items[] = {{kWeapon, 21}, {kArmour, 24}, {kShield, 27}, {kHelmet, 30}, {kRing, 33}};
  // An empty equipment slot is looked up like any other, so GetItem has to give a record for
  // kNoItem too.
  for (const Value& v : items) WriteAtScreenCell(window, 59, v.y, GetItem((*values)[v.field]).Name);
}

}  // namespace

// Takes a place in the party, not a player number. A place without a member gets the labels alone.
void DrawAttributeBlock(TVnDrawWindow& window, int memberIndex) {
  const TVnPlayer* member = PartyMember(memberIndex);
  if (!member) {
    DrawAttributePanel(window, nullptr);
    return;
  }
  const EquipSnapshot values = SnapshotOf(*member);
  DrawAttributePanel(window, &values);
}

TVnCommandConditionWindow::TVnCommandConditionWindow(TVnWindowControl& owner) : TVnSelectWindow(owner) {
  MarginX = 7;  // room for the formation numbers left of the names
  SetArea(22, 9, 76, 27);
  SetText("\n\n\n\n");  // the cursor moves over four rows
  ClearOrder();
}

void TVnCommandConditionWindow::Draw() {
  static const std::string hpHeading = Sjis(" HP/ MAX ");
  static const std::string mpHeading = Sjis(" MP/ MAX ");
  TVnSelectWindow::Draw();
  // One line above the first row, so the headings stand over the columns of the members.
  WriteText(23, -kLineCells, 0, hpHeading);
  WriteText(34, -kLineCells, 0, mpHeading);
  for (int i = 0; i < kPartySize; ++i) {
    const TVnPlayer* p = PartyMember(i);
    if (!p) continue;
    const int r = kLineCells * i;
    // Order 0 means that the member has no number in the formation yet.
    if (ShowOrder && Order[static_cast<std::size_t>(i)] != 0) {
      // Column -4 lies in the left margin, which the constructor widens for this.
      WriteText(-4, r, 0, FormatWideNumber(Order[static_cast<std::size_t>(i)], 0));
    }
    WriteText(0, r, 0, p->Name);
    WriteText(18, r, 0, "L" + std::to_string(p->Level));
    // The fixed widths keep the columns apart: HP fills 22 to 25, the slash 26 and the maximum 27
    // to 30; MP does the same from 33 to 41, and the status mark follows at 44.
    WriteText(22, r, 0, FormatNumber(p->HP, 4));
    WriteText(26, r, 0, "/");
    WriteText(27, r, 0, FormatNumber(p->GetMaxHP(), 4));
    WriteText(33, r, 0, FormatNumber(p->MP, 4));
    WriteText(37, r, 0, "/");
    WriteText(38, r, 0, FormatNumber(p->GetMaxMP(), 4));
    DrawStatusMark(*this, *p, 44, r);
  }
}

TVnStatusWindow::TVnStatusWindow(TVnWindowControl& owner) : TVnDrawWindow(owner) {
  // The attribute panel subtracts only the window's left edge from its screen columns, so a side
  // margin would shift it.
  MarginX = 0;
  SetArea(30, 0, 80, 48);
}

void TVnStatusWindow::Draw() {
  static const std::string level = Sjis("レベル");
  static const std::string hp = Sjis("ＨＰ");
  static const std::string mp = Sjis("ＭＰ");
  static const std::string max = Sjis("／ｍａｘ");
  static const std::string exp = Sjis("経験値");
  static const std::string points = Sjis("ｐ．");
  static const std::string toNext = Sjis("次のレベルまで　あと");
  TVnDrawWindow::Draw();
  const TVnPlayer* p = PartyMember(MemberIndex);
  if (p) {
    WriteText(5, 0, 0, p->Name);
    DrawStatusMark(*this, *p, 25, 0);
    WriteText(33, 0, 0, level + FormatWideNumber(p->Level, 4));
    WriteText(11, 3, 0, hp + FormatWideNumber(p->HP, 10));
    WriteText(25, 3, 0, max + FormatWideNumber(p->GetMaxHP(), 10));
    WriteText(11, 6, 0, mp + FormatWideNumber(p->MP, 10));
    WriteText(25, 6, 0, max + FormatWideNumber(p->GetMaxMP(), 10));
    WriteText(5, 12, 0, exp + FormatWideNumber(p->Exp, 32) + points);
    WriteText(5, 15, 0, toNext);
    // At the highest level no next one follows, so the label stays without a number.
    if (p->Level != kMaxLevel) WriteText(25, 15, 0, FormatWideNumber(p->ExpToNextLevel(), 18) + points);
  }
  // Outside the test above, so the panel's labels appear even when no member stands at
  // MemberIndex.
  DrawAttributeBlock(*this, MemberIndex);
}

// Filled with empty entries, so the list has its full size before the first Rebuild.
TVnItemWindow::TVnItemWindow(TVnWindowControl& owner) : TVnPageWindow(owner), Entries(kEntries) {}

std::string TVnItemWindow::GetItemText(int index) const {
  // Positions outside the list read as empty, so callers need not check them.
  if (index < 0 || index >= static_cast<int>(Entries.size())) return {};
  return Entries[index];
}

void TVnItemWindow::Rebuild() {
  static const std::string times = Sjis(" ×");
  // The command menu counts plainly; a shop or a battle lines the counts up.
  const bool commandMenu = Owner().DisplayMode() == kDisplayCommandMenu;
  Entries.clear();
  for (int slot = 0; slot < kBelongingSlots; ++slot) {
    const int count = Belongings.Counts[static_cast<std::size_t>(slot)];
    if (count == 0) {
      // An empty slot still gets an entry. The position in the list must equal the slot number,
      // because the item tasks use the window's index directly on Belongings; leaving out empty
      // slots would make them act on the wrong item.
      Entries.emplace_back();
      continue;
    }
    std::string text = GetItem(Belongings.ItemIds[static_cast<std::size_t>(slot)]).Name;
    // Outside the command menu even a single item shows its count, in two places. In the command
    // menu one item shows only its name, and three show the name and " ×3".
    if (!commandMenu) {
      text += times + FormatNumber(count, 2);
    } else if (count > 1) {
      text += times + std::to_string(count);
    }
    Entries.push_back(std::move(text));
  }
}

TVnMagicWindow::TVnMagicWindow(TVnWindowControl& owner) : TVnPageWindow(owner), Entries(kEntries) {}

std::string TVnMagicWindow::GetItemText(int index) const {
  if (index < 0 || index >= static_cast<int>(Entries.size())) return {};
  return Entries[index].Text;
}

int TVnMagicWindow::MagicAt(int index) const {
  // Positions outside the list give kNoMagic, the same answer as a position without magic.
  if (index < 0 || index >= static_cast<int>(Entries.size())) return kNoMagic;
  return Entries[index].Magic;
}

// Packs the learned magic together without gaps, unlike the item list, so a position is not a
// magic number and has to go through MagicAt. A member who knows magic 0, 3 and 5 has them at
// positions 0, 1 and 2, and MagicAt(1) gives 3.
void TVnMagicWindow::Rebuild() {
  Entries.clear();
  // A slot without a member (never asked for by the game) lists no magic.
  if (const TVnPlayer* p = PartyMember(MemberIndex)) {
    for (int m = 0; m < kMagicCount; ++m) {
      // A magic is listed from its learn level on: at level 5 one learned at 5 appears and one
      // learned at 6 does not.
      if (p->LearnLevel[static_cast<std::size_t>(m)] > p->Level) continue;
      const TVnMagic& magic = MagicTable[static_cast<std::size_t>(m)];
      Entries.push_back({magic.Name + FormatNumber(magic.Cost, 3) + "p.", m});
    }
  }
  Entries.resize(kEntries);  // the rest are empty entries numbered 32
}

TVnEquipPlayerWindow::TVnEquipPlayerWindow(TVnWindowControl& owner) : TVnSelectWindow(owner) {
  SetArea(38, 3, 78, 21);
  SetText("\n\n\n\n");
}

void TVnEquipPlayerWindow::Draw() {
  static const std::string cannotWear = Sjis("装備できません");
  TVnSelectWindow::Draw();
  for (int i = 0; i < kPartySize; ++i) {
    // The number itself is needed below for the Equippable table, so the member is not fetched by
    // party place. Places past the end of the party get kNoMember.
    const int number = i < Party.MemberCount() ? Party.Members[static_cast<std::size_t>(i)] : kNoMember;
    const TVnPlayer* p = FindPlayer(number);
    if (!p) continue;
    const int r = kLineCells * i;
    WriteText(0, r, 0, p->Name);
    // The test for kNoEquipItem comes first, so that GetItem is asked only about a real choice.
    // Without an item to compare, all members show their HP and MP.
    if (EquipItem != kNoEquipItem && !GetItem(EquipItem).Equippable[static_cast<std::size_t>(number)]) {
      WriteText(18, r, 0, cannotWear);
      continue;
    }
    WriteText(18, r, 0, FormatNumber(p->HP, 4));
    WriteText(22, r, 0, "/");
    WriteText(23, r, 0, FormatNumber(p->GetMaxHP(), 4));
    if (HasStatusMark(*p)) {
      // The mark takes the place of the MP, whose column begins at 28.
      DrawStatusMark(*this, *p, 30, r);
    } else {
      WriteText(28, r, 0, FormatNumber(p->MP, 4));
    }
  }
}

TVnEquipStatusWindow::TVnEquipStatusWindow(TVnWindowControl& owner) : TVnDrawWindow(owner) {
  // No side margin, as in the status window, so that the shared panel falls on its columns.
  MarginX = 0;
  MarginY = 3;
  SetArea(30, 18, 78, 48);
}

void TVnEquipStatusWindow::Draw() {
  TVnDrawWindow::Draw();
  // Asks only whether the place is filled. The values come from the snapshot, so changes to the
  // member's equipment do not appear until the next TakeSnapshot.
  const bool hasMember = EquipStatusMember >= 0 && EquipStatusMember < Party.MemberCount();
  DrawAttributePanel(*this, hasMember ? &EquipStatusSnapshot : nullptr);
}

void TVnEquipStatusWindow::TakeSnapshot() {
  // EquipStatusMember must be set before the call. When it names no member the old snapshot stays,
  // but Draw then shows the labels alone.
  if (const TVnPlayer* p = PartyMember(EquipStatusMember)) EquipStatusSnapshot = SnapshotOf(*p);
}

TVnRemoveWindow::TVnRemoveWindow(TVnWindowControl& owner) : TVnSelectWindow(owner) { SetArea(40, 24, 68, 45); }

void TVnRemoveWindow::RebuildLines() {
  // The one-character labels carry two spaces so that all names start 6 cells in.
  static const std::string labels[] = {Sjis("武器／"), Sjis("鎧／  "), Sjis("盾／  "), Sjis("兜／  "),
                                       Sjis("指輪／")};
  const TVnPlayer* p = PartyMember(MemberIndex);
  // A slot without a member (never shown by the game) lists empty slots.
  const int worn[] = {p ? p->Weapon : kNoItem, p ? p->Armour : kNoItem, p ? p->Shield : kNoItem,
                      p ? p->Helmet : kNoItem, p ? p->Ring : kNoItem};
  Lines.clear();
  // The line number is the equipment slot, from weapon at 0 to ring at 4, so empty slots keep
  // their line as well.
  for (int slot = 0; slot < 5; ++slot) Lines.push_back(labels[slot] + GetItem(worn[slot]).Name);
}

void TVnRemoveWindow::Draw() {
  // Done before the base class draws the lines, and at every draw, so a piece just taken off
  // disappears without a separate rebuild.
  RebuildLines();
  TVnSelectWindow::Draw();
}

}  // namespace vn
