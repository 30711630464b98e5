#include "player/game/battle/battlestarttask.h"

#include "player/game/battle/battlescreen.h"
#include "player/game/gamewindows.h"
#include "player/game/records/enemy.h"
#include "player/game/rpg.h"
#include "player/music/music.h"

namespace vn {

namespace {

constexpr int kSlideSteps = 18;  // cell rows 17 .. 0

}  // namespace

bool TVnBattleStartTask::Run(int&, bool& yield) {
  yield = true;
  TVnBattleStartWindow banner(Game->WindowList());
  // A tune the event started since it cleared the flag plays on instead.
  if (SoundControl && !SoundControl->BgmPlaying) {
    SoundControl->PlayBgm(SoundControl->BattleBgm);
    SoundControl->BgmPlaying = false;
  }
  // Paced by the flips alone. Each fill erases what the banner left below
  // itself in the two buffers of the last two steps.
  for (int k = kSlideSteps - 1; k >= 0; --k) {
    FillBackBuffer(TRect{128, 8 * k + 120, 128 + 384, 8 * k + 136}, kBattleBackground);
    banner.SetArea(16, k, 64, k + 15);
    banner.Draw();
    FlipOneRefresh();
  }
  Windows().MessageWindow.Lines.clear();
  Windows().MessageWindow.SetVisible(true);
  Windows().EnemySelectWindow.SetVisible(true);
  Windows().BattleConditionWindow.SetVisible(true);
  Windows().BattleConditionWindow.HighlightRow = true;
  Windows().BattleMenuWindow.SetVisible(true);
  if (EnemyGroup) EnemyGroup->Visible = true;
  RestartFrameClock();
  return false;
}

}  // namespace vn
