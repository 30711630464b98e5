// The windows of the game that show fixed or simple texts; the party and list
// windows are in partywindows.h, the battle's in battlewindows.h. One of each
// is made by their owner, player/game/gamewindows.h.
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

}  // namespace vn
