/*
 * Collects one member's command for the round. The menu writes Action as soon as a line is
 * decided; attack, magic and item then push a further choice, whose result stays in the shared
 * windows. When the menu runs again, TakeSubChoice copies that result into Target and ActionArg,
 * or finds it cancelled and the menu reopens. Because the windows are shared by the tasks, their
 * cursors and cancel flags must be read before the next step sets them again.
 */
#include "player/game/battle/battlemenutask.h"

#include "player/game/battle/battlelisttasks.h"
#include "player/game/battle/battletask.h"
#include "player/game/gamewindows.h"
#include "player/game/menu/partywindows.h"
#include "player/game/menu/waittasks.h"
#include "player/game/records/enemy.h"
#include "player/game/records/item.h"
#include "player/game/records/magic.h"
#include "player/game/records/party.h"
#include "player/game/records/player.h"

namespace vn {

namespace {

enum MenuLine { kFight = 0, kMagic = 1, kItem = 2, kEscape = 3, kAuto = 4 };
enum TargetClass { kOneAlly = 1, kOneEnemy = 3 };

// Needs an index with a member behind it, such as a PreviousMemberIndex that has passed the
// constructor's null test.
TVnPlayer& Member(int index) { return *PartyMember(index); }

// The enemy on the enemy choice's cursor line; none when the line is gone.
TVnCharacter* ChosenEnemy() {
  const auto& enemies = Windows().EnemySelectWindow.Enemies;
  const int cursor = Windows().EnemySelectWindow.Cursor;
  return cursor >= 0 && cursor < static_cast<int>(enemies.size()) ? enemies[static_cast<std::size_t>(cursor)] : nullptr;
}

// The target of a magic or an item by its target class.
TVnCharacter* TargetOfClass(int targetClass) {
  if (targetClass == kOneAlly) return PartyMember(Windows().BattleConditionWindow.Cursor);
  if (targetClass == kOneEnemy) return ChosenEnemy();
  return nullptr;
}

}  // namespace

TVnBattleMenuTask::TVnBattleMenuTask(TVnTaskStack& stack, int memberIndex)
    : TVnSelectTask(stack, Windows().BattleMenuWindow), MemberIndex(memberIndex) {
  // Members who cannot act are skipped: if member 1 cannot act, member 2 hands the choice back to
  // member 0.
  for (int i = memberIndex - 1; i >= 0; --i) {
    const TVnPlayer* p = PartyMember(i);
    if (p && p->CanAct()) {
      PreviousMemberIndex = i;
      break;
    }
  }
  Member(MemberIndex).Target = nullptr;
}

// Action says which window holds the result, so it must still be the value set when the sub-choice
// was pushed.
bool TVnBattleMenuTask::TakeSubChoice() {
  TVnPlayer& member = Member(MemberIndex);
  switch (member.Action) {
    case BattleAction::Attack:
      if (Windows().EnemySelectWindow.SubCancelled) return false;
      member.Target = ChosenEnemy();
      return true;
    case BattleAction::Magic: {
      if (Windows().MagicWindow.ListCancelled) return false;
      const int magic = Windows().MagicWindow.SelectedMagic();
      // Only the low byte is replaced, the higher bits stay: 0x1234 with magic 0x56 becomes
      // 0x1256.
      member.ActionArg = (member.ActionArg & ~0xFF) | (magic & 0xFF);
      member.Target = TargetOfClass(MagicTargetClass(magic, kDisplayBattle));
      return true;
    }
    case BattleAction::Item: {
      if (Windows().ItemWindow.ListCancelled) return false;
      const int item = Belongings.ItemIds[static_cast<std::size_t>(Windows().ItemWindow.SelectedIndex)];
      member.ActionArg = item;
      member.Target = TargetOfClass(ItemTargetClass(item, kDisplayBattle));
      return true;
    }
    default:
      return false;
  }
}

bool TVnBattleMenuTask::Run(int& ticks, bool& yield) {
  TVnPlayer& member = Member(MemberIndex);
  // Once a member chose escape or the automatic battle, the later ones follow.
  if (PreviousMemberIndex >= 0) {
    // Tested on every Run, so it also applies when the previous member has just chosen again above
    // this menu.
    const BattleAction previous = Member(PreviousMemberIndex).Action;
    if (previous == BattleAction::Escape || previous == BattleAction::Auto) {
      // Copying the action passes it down the line: the next menu looks only at its nearest
      // predecessor and finds it there.
      member.Action = previous;
      return false;
    }
  }
  if (Decided) {
    Windows().BattleMenuWindow.Cursor = 0;
    const bool subChoice = member.Action == BattleAction::Attack || member.Action == BattleAction::Magic ||
                           member.Action == BattleAction::Item;
    if (subChoice) {
      if (TakeSubChoice()) return false;
      // The sub-choice was cancelled; with Decided cleared, the select step below can take a new
      // line in this same Run.
      Decided = false;
    }
  }

  // Set only after TakeSubChoice, because an ally choice leaves its target in this same cursor.
  Windows().BattleConditionWindow.Cursor = MemberIndex;
  Windows().EnemySelectWindow.CursorVisible = false;
  // The first member able to act has nobody to hand the choice back to, and the push on a cancel
  // needs a valid PreviousMemberIndex.
  Windows().BattleMenuWindow.Cancelable = PreviousMemberIndex >= 0;
  // The states before the select step, so that only a change made in this Run opens something.
  const bool wasDecided = Decided, wasCancelled = Cancelled;
  const bool goesOn = TVnSelectTask::Run(ticks, yield);

  if (Decided && !wasDecided) {
    // A target from an earlier choice must not stay with an action that picks none, such as
    // escape.
    member.Target = nullptr;
    switch (Windows().BattleMenuWindow.Cursor) {
      case kFight:
        member.Action = BattleAction::Attack;
        Windows().EnemySelectWindow.Cursor = 0;
        Stack().Push<TVnEnemySelectTask>();
        return true;
      case kMagic:
        if (member.KnowsAnyMagic()) {
          member.Action = BattleAction::Magic;
          Stack().Push<TVnBattleMagicTask>(MemberIndex);
        } else {
          // Action still holds its earlier value here; with Decided left set, the next Run could
          // take it for a finished sub-choice.
          Decided = false;
          Stack().Push<TVnBattleNoMagicTask>();
        }
        return true;
      case kItem:
        member.Action = BattleAction::Item;
        Stack().Push<TVnBattleItemTask>();
        return true;
      case kEscape:
        member.Action = BattleAction::Escape;
        return false;
      case kAuto:
        AutoBattleChosen = true;
        member.Action = BattleAction::Auto;
        return false;
      default:
        return goesOn;
    }
  }
  if (Cancelled && !wasCancelled) {
    // The previous member chooses again on top; this menu waits below.
    Stack().Push<TVnBattleMenuTask>(PreviousMemberIndex);
    // Left set, it would make wasCancelled true on the next Run, and a second cancel would push no
    // menu.
    Cancelled = false;
    return true;
  }
  return goesOn;
}

TVnEnemySelectTask::TVnEnemySelectTask(TVnTaskStack& stack) : TVnSelectTask(stack, Windows().EnemySelectWindow) {
  Windows().EnemySelectWindow.BringToFront();
}

bool TVnEnemySelectTask::Run(int& ticks, bool& yield) {
  const bool wasDecided = Decided;
  const bool goesOn = TVnSelectTask::Run(ticks, yield);
  // No line, no target: only キャンセル leads out.
  if (Decided && !wasDecided && Windows().EnemySelectWindow.LineCount() == 0) {
    Decided = false;
    return true;
  }
  // The flag outlives this task in the window; the command menu and the lists read it to tell a
  // cancel from a choice.
  if (Cancelled && !Decided) Windows().EnemySelectWindow.SubCancelled = true;
  return goesOn;
}

TVnBattlePlayerSelectTask::TVnBattlePlayerSelectTask(TVnTaskStack& stack)
    : TVnSelectTask(stack, Windows().BattleConditionWindow) {
  Windows().BattleConditionWindow.BringToFront();
  Windows().BattleConditionWindow.HighlightRow = false;  // the blinking arrow shows the row
}

TVnBattlePlayerSelectTask::~TVnBattlePlayerSelectTask() {
  if (!WindowsExist()) return;
  Windows().BattleConditionWindow.HighlightRow = true;
  Windows().BattleConditionWindow.CursorVisible = false;
}

bool TVnBattlePlayerSelectTask::Run(int& ticks, bool& yield) {
  // One blink here and one in the select step: twice the usual pace.
  BlinkTicks += ticks;
  if (BlinkTicks >= kBlinkTicks) {
    // The ticks left over count towards the next blink. A long frame that spans several intervals
    // still toggles the cursor only once.
    BlinkTicks %= kBlinkTicks;
    Windows().BattleConditionWindow.CursorVisible = !Windows().BattleConditionWindow.CursorVisible;
  }
  const bool goesOn = TVnSelectTask::Run(ticks, yield);
  // Rows count from 0: with three members, rows 0 to 2 are accepted and row 3 is refused.
  if (Decided && Windows().BattleConditionWindow.Cursor >= Party.MemberCount()) {
    Decided = false;  // a row without a member
    return true;
  }
  if (Cancelled) Windows().BattleConditionWindow.SubCancelled = true;
  return goesOn;
}

TVnBattleNoMagicTask::TVnBattleNoMagicTask(TVnTaskStack& stack) : TVnTask(stack) {
  Windows().BattleNoMagicWindow.BringToFront();
  // The key wait lies above this task, so Run is first reached after the key and ends the notice
  // at once; the destructor then hides the window.
  stack.Push<TVnKeyWaitTask>(false);
}

TVnBattleNoMagicTask::~TVnBattleNoMagicTask() {
  if (WindowsExist()) Windows().BattleNoMagicWindow.SetVisible(false);
}

bool TVnBattleNoMagicTask::Run(int&, bool& yield) {
  yield = true;
  return false;
}

}  // namespace vn
