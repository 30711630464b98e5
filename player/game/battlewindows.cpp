#include "player/game/battlewindows.h"

#include "player/game/enemy.h"
#include "player/game/windowcanvas.h"
#include "player/platform/sjis.h"

namespace vn {

TVnBattleMenuWindow::TVnBattleMenuWindow(TVnWindowControl& owner) : TVnSelectWindow(owner) {
  SetArea(0, 30, 20, 48);
  SetText(Sjis("戦う\n魔法\nアイテム\n逃げる\n自動戦闘"));
}

TVnEnemySelectWindow::TVnEnemySelectWindow(TVnWindowControl& owner) : TVnSelectWindow(owner) {
  CursorVisible = false;
  MarginX = 3;
  SetArea(20, 30, 42, 48);
}

void TVnEnemySelectWindow::Refresh() {
  Enemies.clear();
  Lines.clear();
  if (!EnemyGroup) return;
  for (const auto& enemy : EnemyGroup->Enemies) {
    if (enemy->HP != 0 && !enemy->Hidden) Enemies.push_back(enemy.get());
  }
  for (const TVnEnemy* enemy : Enemies) Lines.push_back(enemy->Name);
}

TVnBattleConditionWindow::TVnBattleConditionWindow(TVnWindowControl& owner) : TVnSelectWindow(owner) {
  CursorVisible = false;
  MarginX = 3;
  SetArea(42, 30, 80, 48);
  SetText("\n\n\n\n");  // the cursor moves over four rows
}

void TVnBattleConditionWindow::Draw() {
  TVnWindow::Draw();
  Canvas().DrawHpMaxMp();
  DrawCursor();
  // TODO: per member the row (highlighted for the member choosing when
  // HighlightRow): name, HP and its maximum, and the first state that holds
  // or else MP.
}

TVnBattleNoMagicWindow::TVnBattleNoMagicWindow(TVnWindowControl& owner) : TVnTextWindow(owner) {
  MarginX = 7;
  SetArea(42, 30, 80, 48);
  SetText(Sjis("\n魔法は使えません"));
}

void TVnBattleStartWindow::Draw() {
  static const std::string banner = Sjis("敵と遭遇した！");
  TVnWindow::Draw();
  Canvas().PutText((Area.Left + MarginX) * kCellSize, Area.Top * kCellSize + kLineCells * kCellSize, banner, 0);
}

}  // namespace vn
