// The game's 26 windows under one owner: made hidden, on one window list, in
// the order they are declared here, and deleted in the reverse order when the
// owner goes. The game object keeps one after its window list; a test that
// needs the windows without a game object makes its own. The windows here
// come from the menu's and the battle's window headers, which is why the
// owner sits above both.
#pragma once

#include "player/game/menu/battlewindows.h"
#include "player/game/menu/gamewindows.h"
#include "player/game/menu/partywindows.h"

namespace vn {

class TVnWindowControl;

class TVnGameWindows {
 public:
  // The windows are the current ones, reached through Windows(), until this
  // object goes.
  explicit TVnGameWindows(TVnWindowControl& windowList);
  ~TVnGameWindows();
  TVnGameWindows(const TVnGameWindows&) = delete;
  TVnGameWindows& operator=(const TVnGameWindows&) = delete;

 private:
  TVnWindowControl& list_;  // declared before the windows, which are made on it

 public:
  TVnMessageWindow MessageWindow{list_};
  TVnYesNoWindow YesNoWindow{list_};
  TVnCommandMenuWindow CommandMenuWindow{list_};
  TVnCommandConditionWindow CommandConditionWindow{list_};
  TVnGoldWindow GoldWindow{list_};
  TVnSystemWindow SystemWindow{list_};
  TVnSaveDataWindow SaveDataWindow{list_};
  TVnTitleSelectWindow TitleSelectWindow{list_};
  TVnStatusWindow StatusWindow{list_};
  TVnItemWindow ItemWindow{list_};
  TVnShopMenuWindow ShopMenuWindow{list_};
  TVnShopBuyWindow ShopBuyWindow{list_};
  TVnMagicWindow MagicWindow{list_};
  TVnHintWindow HintWindow{list_};
  TVnNoMagicWindow NoMagicWindow{list_};
  TVnEquipMenuWindow EquipMenuWindow{list_};
  TVnEquipPlayerWindow EquipPlayerWindow{list_};
  TVnEquipStatusWindow EquipStatusWindow{list_};
  TVnRemoveWindow RemoveWindow{list_};
  TVnEnemySelectWindow EnemySelectWindow{list_};
  TVnBattleConditionWindow BattleConditionWindow{list_};
  TVnBattleMenuWindow BattleMenuWindow{list_};
  TVnItemMenuWindow ItemMenuWindow{list_};
  TVnDiscardWindow DiscardWindow{list_};
  TVnDiscardYesNoWindow DiscardYesNoWindow{list_};
  TVnBattleNoMagicWindow BattleNoMagicWindow{list_};
};

// The current windows: those of the owner made last, while it lives.
TVnGameWindows& Windows();
// Whether there are current windows: a task that ends after the windows have
// gone (a test taking everything down) leaves them alone.
bool WindowsExist();

}  // namespace vn
