// The game's 26 windows: one object of each class, made with the game object
// in a fixed order, kept in globals named after their classes, and deleted in
// the reverse order. The windows here show fixed or simple texts; the party
// and list windows are in partywindows.h, the battle's in battlewindows.h.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "player/game/menu/battlewindows.h"
#include "player/game/menu/partywindows.h"
#include "player/game/menu/window.h"

namespace vn {

// The text of events, shops, inns and battles, written by the message task.
class TVnMessageWindow : public TVnTextWindow {
 public:
  explicit TVnMessageWindow(TVnWindowControl& owner);

  // Bytes in the last line; 50 without lines, so that the first text starts
  // a line.
  int LastLineLength() const;
  // The number of lines minus 1.
  int LastLineIndex() const { return static_cast<int>(Lines.size()) - 1; }
  void NewLine() { Lines.emplace_back(); }
  // Adds `text` to the last line, or as the first line.
  void AppendText(std::string_view text);
};

// "はい", "いいえ".
class TVnYesNoWindow : public TVnSelectWindow {
 public:
  explicit TVnYesNoWindow(TVnWindowControl& owner);
};

// The yes/no of discarding an item, higher up.
class TVnDiscardYesNoWindow : public TVnYesNoWindow {
 public:
  explicit TVnDiscardYesNoWindow(TVnWindowControl& owner);
};

class TVnCommandMenuWindow : public TVnSelectWindow {
 public:
  explicit TVnCommandMenuWindow(TVnWindowControl& owner);
};

// The party's gold.
class TVnGoldWindow : public TVnTextWindow {
 public:
  explicit TVnGoldWindow(TVnWindowControl& owner);
  void Draw() override;
};

// Save, load, quit, and optionally the progress monitor.
class TVnSystemWindow : public TVnSelectWindow {
 public:
  explicit TVnSystemWindow(TVnWindowControl& owner);
  // Adds or removes the fourth entry "ゲーム進行モニタ".
  void SetMonitorEntry(bool on);

  bool HasMonitor = false;
};

// The save slots, four to a page.
class TVnSaveDataWindow : public TVnSelectWindow {
 public:
  explicit TVnSaveDataWindow(TVnWindowControl& owner);
  // Shows slots 1..4 (page 0) or 5..8 (page 1); other values change nothing.
  void SetPage(std::uint8_t page);
  // The slot 1..8 under the cursor.
  int SlotNumber() const { return Page * 4 + Cursor + 1; }
  // Stands where the title menu or the command menu wants it.
  void DoShow() override;

  std::array<std::string, 2> PageTexts;  // each page's lines, joined by line feeds
  std::uint8_t Page = 0;
};

class TVnTitleSelectWindow : public TVnSelectWindow {
 public:
  explicit TVnTitleSelectWindow(TVnWindowControl& owner);
};

class TVnShopMenuWindow : public TVnSelectWindow {
 public:
  explicit TVnShopMenuWindow(TVnWindowControl& owner);
};

// The shop's wares; the shop fills the lines.
class TVnShopBuyWindow : public TVnSelectWindow {
 public:
  explicit TVnShopBuyWindow(TVnWindowControl& owner);
};

// The prompt of the item, equipment, magic and formation screens.
class TVnHintWindow : public TVnTextWindow {
 public:
  static constexpr int kPromptCount = 10;

  explicit TVnHintWindow(TVnWindowControl& owner);
  // Shows prompt 0 (none) .. 9; other values change nothing.
  void SetHint(std::int8_t index);

  std::int8_t HintIndex = 0;
};

class TVnNoMagicWindow : public TVnTextWindow {
 public:
  explicit TVnNoMagicWindow(TVnWindowControl& owner);
};

class TVnEquipMenuWindow : public TVnSelectWindow {
 public:
  explicit TVnEquipMenuWindow(TVnWindowControl& owner);
};

class TVnItemMenuWindow : public TVnSelectWindow {
 public:
  explicit TVnItemMenuWindow(TVnWindowControl& owner);
};

class TVnDiscardWindow : public TVnTextWindow {
 public:
  explicit TVnDiscardWindow(TVnWindowControl& owner);
};

// The windows, null while none exist.
extern TVnMessageWindow* MessageWindow;
extern TVnYesNoWindow* YesNoWindow;
extern TVnCommandMenuWindow* CommandMenuWindow;
extern TVnCommandConditionWindow* CommandConditionWindow;
extern TVnGoldWindow* GoldWindow;
extern TVnSystemWindow* SystemWindow;
extern TVnSaveDataWindow* SaveDataWindow;
extern TVnTitleSelectWindow* TitleSelectWindow;
extern TVnStatusWindow* StatusWindow;
extern TVnItemWindow* ItemWindow;
extern TVnShopMenuWindow* ShopMenuWindow;
extern TVnShopBuyWindow* ShopBuyWindow;
extern TVnMagicWindow* MagicWindow;
extern TVnHintWindow* HintWindow;
extern TVnNoMagicWindow* NoMagicWindow;
extern TVnEquipMenuWindow* EquipMenuWindow;
extern TVnEquipPlayerWindow* EquipPlayerWindow;
extern TVnEquipStatusWindow* EquipStatusWindow;
extern TVnRemoveWindow* RemoveWindow;
extern TVnEnemySelectWindow* EnemySelectWindow;
extern TVnBattleConditionWindow* BattleConditionWindow;
extern TVnBattleMenuWindow* BattleMenuWindow;
extern TVnItemMenuWindow* ItemMenuWindow;
extern TVnDiscardWindow* DiscardWindow;
extern TVnDiscardYesNoWindow* DiscardYesNoWindow;
extern TVnBattleNoMagicWindow* BattleNoMagicWindow;

// Makes the 26 windows, hidden, in their fixed order, with `windowList` as
// their owner. Windows made before are deleted first.
void CreateWindows(TVnWindowControl& windowList);
// Deletes the windows in the reverse order (each leaves the list) and sets
// the globals back to null.
void FreeWindows();

// The windows for the life of the object: the game object keeps one after
// its window list.
class TVnGameWindows {
 public:
  explicit TVnGameWindows(TVnWindowControl& windowList) { CreateWindows(windowList); }
  ~TVnGameWindows() { FreeWindows(); }
  TVnGameWindows(const TVnGameWindows&) = delete;
  TVnGameWindows& operator=(const TVnGameWindows&) = delete;
};

}  // namespace vn
