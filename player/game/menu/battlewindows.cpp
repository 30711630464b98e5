/*
 * Sets up the battle's lower windows and draws the party table and the opening banner. The enemy
 * list is a copy taken by Refresh, whereas the party table reads the members anew at every Draw.
 * Positions are given in character cells, except for the highlight bar and the banner, which are
 * placed in pixels.
 */
#include "player/game/menu/battlewindows.h"

#include <algorithm>
#include <iterator>

#include "player/common/helpers.h"
#include "player/game/menu/windowcanvas.h"
#include "player/game/records/enemy.h"
#include "player/game/records/party.h"
#include "player/game/records/player.h"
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

// Line n and Enemies[n] belong together, so the cursor row gives the target. The pointers are
// borrowed from the group: refresh after it changes and do not use them once it is gone.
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
  static const std::string states[] = {Sjis("ﾏﾋ"), Sjis("眠"), Sjis("乱"), Sjis("封"), Sjis("毒")};
  for (int i = 0; i < kPartySize; ++i) {
    const TVnPlayer* p = PartyMember(i);
    // An empty slot leaves its row blank; the members after it keep their own rows.
    if (!p) continue;
    const int r = kLineCells * i;
    const bool highlighted = HighlightRow && i == Cursor;
    const std::uint8_t colours = highlighted ? 1 : 0;
    // Painted before the texts, which it would otherwise cover. For slot 2 the bar starts at 263 +
    // 48 = 311.
    if (highlighted) Canvas().FillRect(Bounds(352, 263 + 24 * i, 273, 18), kHighlightIndex);
    WriteText(0, r, colours, p->Name);
    WriteText(18, r, colours, FormatNumber(p->HP, 4));
    WriteText(22, r, colours, "/");
    WriteText(23, r, colours, FormatNumber(p->GetMaxHP(), 4));
    // Only the first state that holds is shown, else the MP.
    if (p->HP == 0) {
      DrawMark(30, r, colours);
      continue;
    }
    // Must keep the same order as the state texts, since the index found here selects the text. A
    // member both asleep and poisoned gives index 1 and shows only the sleep mark.
    const bool held[] = {p->Paralysed, p->Asleep, p->Confused, p->Sealed, p->Poisoned};
    const auto first = std::find(std::begin(held), std::end(held), true);
    if (first != std::end(held)) {
      WriteText(30, r, colours, states[first - std::begin(held)]);
    } else {
      WriteText(28, r, colours, FormatNumber(p->MP, 4));
    }
  }
}

TVnBattleNoMagicWindow::TVnBattleNoMagicWindow(TVnWindowControl& owner) : TVnTextWindow(owner) {
  MarginX = 7;
  // The same rectangle as the party table, so the notice takes its place exactly.
  SetArea(42, 30, 80, 48);
  SetText(Sjis("\n魔法は使えません"));
}

void TVnBattleStartWindow::Draw() {
  static const std::string banner = Sjis("敵と遭遇した！");
  TVnWindow::Draw();
  // Worked out from Area at each draw, so the text follows the moving rectangle, one text line
  // below its top.
  Canvas().PutText((Area.Left + MarginX) * kCellSize, Area.Top * kCellSize + kLineCells * kCellSize, banner, 0);
}

}  // namespace vn
