#include "player/game/partywindows.h"

namespace vn {

TVnCommandConditionWindow::TVnCommandConditionWindow(TVnWindowControl& owner) : TVnSelectWindow(owner) {
  MarginX = 7;  // room for the formation numbers left of the names
  SetArea(22, 9, 76, 27);
  SetText("\n\n\n\n");  // the cursor moves over four rows
  ClearOrder();
}

void TVnCommandConditionWindow::Draw() {
  TVnSelectWindow::Draw();
  // TODO: the column headings and, per member, the formation number, name,
  // level, HP and MP with their maxima, and the status mark.
}

TVnStatusWindow::TVnStatusWindow(TVnWindowControl& owner) : TVnDrawWindow(owner) {
  MarginX = 0;
  SetArea(30, 0, 80, 48);
}

void TVnStatusWindow::Draw() {
  TVnDrawWindow::Draw();
  // TODO: the member's name, mark, level, HP, MP, experience and the
  // attribute panel.
}

TVnItemWindow::TVnItemWindow(TVnWindowControl& owner) : TVnPageWindow(owner), Entries(kEntries) {}

std::string TVnItemWindow::GetItemText(int index) const {
  if (index < 0 || index >= static_cast<int>(Entries.size())) return {};
  return Entries[index];
}

void TVnItemWindow::Rebuild() {
  // TODO: refill the 50 entries from the inventory slots (name and count,
  // the count's form depending on the display mode). Until then the entries
  // stay as they are.
}

TVnMagicWindow::TVnMagicWindow(TVnWindowControl& owner) : TVnPageWindow(owner), Entries(kEntries) {}

std::string TVnMagicWindow::GetItemText(int index) const {
  if (index < 0 || index >= static_cast<int>(Entries.size())) return {};
  return Entries[index].Text;
}

int TVnMagicWindow::MagicAt(int index) const {
  if (index < 0 || index >= static_cast<int>(Entries.size())) return kNoMagic;
  return Entries[index].Magic;
}

void TVnMagicWindow::Rebuild() {
  // TODO: refill the 32 entries with the magic that member MemberIndex has
  // learnt (name and cost, its number attached), then empty entries. Until
  // then the entries stay as they are.
}

TVnEquipPlayerWindow::TVnEquipPlayerWindow(TVnWindowControl& owner) : TVnSelectWindow(owner) {
  SetArea(38, 3, 78, 21);
  SetText("\n\n\n\n");
}

void TVnEquipPlayerWindow::Draw() {
  TVnSelectWindow::Draw();
  // TODO: per member the name and either "装備できません" or HP and MP or the
  // status mark.
}

TVnEquipStatusWindow::TVnEquipStatusWindow(TVnWindowControl& owner) : TVnDrawWindow(owner) {
  MarginX = 0;
  MarginY = 3;
  SetArea(30, 18, 78, 48);
}

void TVnEquipStatusWindow::Draw() {
  TVnDrawWindow::Draw();
  // TODO: the attribute panel from the equipment screen's snapshot.
}

TVnRemoveWindow::TVnRemoveWindow(TVnWindowControl& owner) : TVnSelectWindow(owner) { SetArea(40, 24, 68, 45); }

void TVnRemoveWindow::Draw() {
  // TODO: rebuild the five slot lines from member MemberIndex's equipment
  // before drawing them.
  TVnSelectWindow::Draw();
}

}  // namespace vn
