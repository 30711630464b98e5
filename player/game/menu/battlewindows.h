// The windows of the battle screen: the command menu, the enemy choice, the
// party table, the notice for a member without magic, and the banner that
// slides in when a battle starts. The lower windows share the band of rows
// 30..47 below the enemies.
#pragma once

#include <cstdint>
#include <vector>

#include "player/game/menu/window.h"

namespace vn {

class TVnEnemy;

// "戦う", "魔法", "アイテム", "逃げる", "自動戦闘".
class TVnBattleMenuWindow : public TVnSelectWindow {
 public:
  explicit TVnBattleMenuWindow(TVnWindowControl& owner);
};

// The living, unhidden enemies, one a line, to choose a target from.
class TVnEnemySelectWindow : public TVnSelectWindow {
 public:
  explicit TVnEnemySelectWindow(TVnWindowControl& owner);
  // Lists the enemies of the running battle's group that are alive and not
  // hidden, in group order; none outside a battle.
  void Refresh();

  std::vector<TVnEnemy*> Enemies;  // one per line; the group owns them
};

// The party table of the battle: a row per party slot, the choosing
// member's row highlighted.
class TVnBattleConditionWindow : public TVnSelectWindow {
 public:
  explicit TVnBattleConditionWindow(TVnWindowControl& owner);
  void Draw() override;

  bool HighlightRow = false;  // draw the row of Cursor highlighted

  // Game colour 15, behind the highlighted row's inverted texts.
  static constexpr std::uint8_t kHighlightIndex = 25;
};

// "魔法は使えません" in place of the party table.
class TVnBattleNoMagicWindow : public TVnTextWindow {
 public:
  explicit TVnBattleNoMagicWindow(TVnWindowControl& owner);
};

// The banner "敵と遭遇した！"; its rectangle is moved by the battle's start.
class TVnBattleStartWindow : public TVnDrawWindow {
 public:
  using TVnDrawWindow::TVnDrawWindow;
  void Draw() override;
};

}  // namespace vn
