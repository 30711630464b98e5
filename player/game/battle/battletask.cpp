/*
 * Runs a battle as a single task whose steps sit on a private stack, SubTasks. The constructor
 * readies members, enemies and screen and stacks the first round; Run then drains SubTasks and,
 * once it is empty, tests for victory, defeat and escape in a fixed order before it closes the
 * round. What follows a round is pushed on the main stack above the battle, and NewRound makes the
 * next Run open another. The destructor reads Won and Ended to decide about the music, so Run sets
 * them before it returns false.
 */
#include "player/game/battle/battletask.h"

#include <algorithm>

#include "player/game/battle/battleactiontask.h"
#include "player/game/battle/battleendtask.h"
#include "player/game/battle/battlemenutask.h"
#include "player/game/battle/battleroundtasks.h"
#include "player/game/battle/battlescreen.h"
#include "player/game/battle/battlestarttask.h"
#include "player/game/battle/battlestate.h"
#include "player/game/gameswitches.h"
#include "player/game/gamewindows.h"
#include "player/game/menu/messagetask.h"
#include "player/game/menu/partywindows.h"
#include "player/game/records/enemy.h"
#include "player/game/records/party.h"
#include "player/game/records/player.h"
#include "player/game/rpg.h"
#include "player/game/world/event.h"
#include "player/input/inputcontrol.h"
#include "player/music/music.h"
#include "player/platform/sjis.h"

namespace vn {

namespace {

constexpr int kWipeMiddle = 192;  // the band of the wipe grows from this line
constexpr int kWipeStep = 16;
constexpr int kWipeSteps = 11;

template <typename F>
void ForEachMember(F f) {
  for (int i = 0; i < Party.MemberCount(); ++i) {
    if (TVnPlayer* p = PartyMember(i)) f(*p);
  }
}

// Runs backwards for pushing tasks: the last one pushed runs first, so the first member's task
// comes out on top.
template <typename F>
void ForEachMemberFromLast(F f) {
  for (int i = Party.MemberCount() - 1; i >= 0; --i) {
    if (TVnPlayer* p = PartyMember(i)) f(*p);
  }
}

template <typename F>
void ForEachEnemyFromLast(F f) {
  if (!EnemyGroup) return;
  for (auto it = EnemyGroup->Enemies.rbegin(); it != EnemyGroup->Enemies.rend(); ++it) f(**it);
}

bool CancelHeld() { return InputControl && (InputControl->Current[kButtons] & kButtonCancel) != 0; }

// The band of the battle colour that grows from the middle of the map.
void ScreenWipe() {
  CopyFrontToBack();
  BlinkPalette();
  BlinkPalette();
  for (int step = 1; step <= kWipeSteps; ++step) {
    const int d = kWipeStep * step;
    FillBackBuffer(TRect{0, kWipeMiddle - d, 640, kWipeMiddle + d}, kBattleBackground);
    FlipOneRefresh();
  }
}

}  // namespace

const std::string& FailText() {
  // Converted once, on the first call; the reference stays valid after that.
  static const std::string text = Sjis("しかし、失敗してしまった！");
  return text;
}

const std::string& NothingText() {
  static const std::string text = Sjis("しかし、何も起きなかった！");
  return text;
}

TVnMessageTask& PushWaitingMessage(TVnTaskStack& stack, std::string_view sjisText) {
  return stack.Push<TVnMessageTask>(sjisText, true, true, true);
}

TVnMessageTask& PushAppendedMessage(TVnTaskStack& stack, std::string_view sjisText) {
  return stack.Push<TVnMessageTask>(sjisText, false, false, true);
}

TVnBattleTask::TVnBattleTask(TVnTaskStack& stack, int group, bool eventBattle)
    : TVnTask(stack), SubTasks(std::make_unique<TVnBattleTaskStack>(stack.Timer())) {
  // A flag left over from an earlier battle would end this one after its first round.
  Escaped = false;
  Windows().MessageWindow.SetArea(16, 0, 64, 15);
  Windows().MessageWindow.SetVisible(false);
  ForEachMember([](TVnPlayer& p) { p.MakeBattleCopies(); });
  group_ = std::make_unique<TVnEnemyGroup>(group, eventBattle);
  EnemyGroup = group_.get();
  Windows().EnemySelectWindow.Refresh();

  const bool empty = group_->Enemies.empty();
  // SaveDisplay runs exactly once on each path, because a second call would save the battle's own
  // modes as the field's. A random encounter with enemies puts it off until the wipe has been
  // drawn over the field.
  if (eventBattle || empty) {
    SaveDisplay();
    ClearBattleScreen();
    ApplyPaletteMode();
  }
  if (empty) {
    Ended = true;  // the first Run ends the battle
    return;
  }
  if (eventBattle) {
    ClearBattleScreen();  // both buffers clear
  } else {
    ScreenWipe();
    SaveDisplay();
    ClearBattleScreen();
    ApplyPaletteMode();
  }
  StartRound();
  Windows().BattleMenuWindow.SetVisible(false);
  // Pushed last, so the opening runs before the menus and the action task that StartRound has just
  // stacked.
  SubTasks->Push<TVnBattleStartTask>();
}

TVnBattleTask::~TVnBattleTask() {
  // The steps go first: none of them may outlive the enemies it points to.
  SubTasks.reset();
  // Has to be read before the group is deleted; the music test below still needs it.
  const bool hadEnemies = !group_->Enemies.empty();
  EnemyGroup = nullptr;
  group_.reset();
  // The enemy choice keeps no pointer to the enemies just deleted.
  if (WindowsExist()) Windows().EnemySelectWindow.Refresh();
  // After a victory the tune came back already; after a wipe-out the reset
  // follows. A group without enemies never replaced the field tune.
  if (!Won && Ended && hadEnemies) RestoreFieldMusic();
  if (WindowsExist()) {
    TVnGameWindows& w = Windows();
    w.MessageWindow.SetVisible(false);
    w.EnemySelectWindow.SetVisible(false);
    w.BattleConditionWindow.SetVisible(false);
    w.BattleMenuWindow.SetVisible(false);
  }
  ForEachMember([](TVnPlayer& p) { p.EndBattleStatus(); });
  if (Game) Game->SetDisplayMode(SavedDisplayMode);
  SetPaletteMode(SavedPaletteMode);
  ClearBattleScreen();
  ApplyPaletteMode();
}

void TVnBattleTask::SaveDisplay() {
  SavedDisplayMode = Game->DisplayMode;
  Game->SetDisplayMode(kDisplayBattle);
  SavedPaletteMode = PaletteMode();
  SetPaletteMode(kModeNormal);
}

bool TVnBattleTask::Run(int& ticks, bool& yield) {
  if (group_->Enemies.empty()) return false;
  if (NewRound) {
    NewRound = false;
    Windows().EnemySelectWindow.Refresh();
    Windows().BattleMenuWindow.Cursor = 0;
    // This branch passes over StartRound, which would clear AutoBattleChosen, so the automatic
    // battle goes on round after round until cancel is held here or the setting is off.
    if (GameSwitches.ContinueAutoBattle && AutoBattleChosen && !CancelHeld()) {
      ForEachMember([](TVnPlayer& p) { p.Action = BattleAction::Auto; });
      SubTasks->Push<TVnBattleActionTask>();
    } else {
      StartRound();
    }
  }
  if (!SubTasks->Empty()) {
    RunSubTasks(ticks, yield);
    return true;
  }
  // Tested before AllDefeated, which would still hold after a victory and push the end task again.
  if (Won) {
    Ended = true;
    return false;
  }
  // Comes before the victory test: if both sides have fallen, the battle counts as lost.
  if (Game->CheckPartyWiped()) {
    // The reset and its message lie above; the reset deletes the battle.
    yield = true;
    return true;
  }
  if (group_->AllDefeated()) {
    Won = true;
    RestoreFieldMusic();
    SubTasks->Push<TVnBattleEndTask>();
    return true;
  }
  if (Escaped) {
    Ended = true;
    return false;
  }
  EndRound();
  return true;
}

void TVnBattleTask::RunSubTasks(int ticks, bool& yield) { SubTasks->Run(ticks, yield); }

void TVnBattleTask::StartRound() {
  AutoBattleChosen = false;
  SubTasks->Push<TVnBattleActionTask>();
  for (int i = Party.MemberCount() - 1; i >= 0; --i) {
    const TVnPlayer* p = PartyMember(i);
    if (p && p->CanAct()) SubTasks->Push<TVnBattleMenuTask>(i);
  }
}

void TVnBattleTask::EndRound() {
  // Poison leaves at least 1 HP, so it adds nobody to the fallen enemies that the revival scan
  // below looks for.
  ApplyPoisonDamage();
  // Guarding lasts for one round only.
  ForEachEnemyFromLast([](TVnEnemy& e) { e.Guarding = false; });
  // Pushed on the main stack above the battle, each list from its last entry,
  // so they run: found enemies, waking members, waking enemies, revivals.
  TVnTaskStack& main = Stack();
  ForEachEnemyFromLast([&main](TVnEnemy& e) {
    if (e.HP == 0 && e.CanUse(kAbilityMayRevive)) main.Push<TVnReviveTask>(e);
  });
  ForEachEnemyFromLast([&main](TVnEnemy& e) {
    if (e.Asleep) main.Push<TVnWakeUpTask>(e);
  });
  ForEachMemberFromLast([&main](TVnPlayer& p) {
    if (p.Asleep) main.Push<TVnWakeUpTask>(p);
  });
  ForEachEnemyFromLast([&main](TVnEnemy& e) {
    if (e.Hidden) main.Push<TVnFindEnemyTask>(e);
  });
  NewRound = true;
}

void ApplyPoisonDamage() {
  ForEachMemberFromLast([](TVnPlayer& p) {
    // With a maximum of 100 the loss is 5: 30 HP become 25, and 3 HP become 1. The division drops
    // the remainder, so a member whose maximum is below 20 loses nothing.
    if (p.HP != 0 && p.Poisoned) p.SetHP(std::max(p.HP - p.GetMaxHP() / 20, 1));
  });
  ForEachEnemyFromLast([](TVnEnemy& e) {
    if (e.HP != 0 && e.Poisoned) e.SetHP(std::max(e.HP - e.GetMaxHP() / 10, 1));
  });
}

void RestoreFieldMusic() {
  if (!SoundControl) return;
  if (!SoundControl->BgmPlaying) {
    SoundControl->PlayPreviousBgm();
    // Whatever PlayPreviousBgm does to the flag, this branch leaves it false, as it was found.
    SoundControl->BgmPlaying = false;
  } else {
    SoundControl->PlayBgm(SoundControl->CurrentBgm);
  }
}

}  // namespace vn
