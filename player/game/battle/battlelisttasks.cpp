/*
 * Runs the two lists as a small state machine around Decided. The page task sets it on a decided
 * line; an entry that needs a target then pushes a target choice, and the list waits below it. On
 * its next Run the list looks at that choice's SubCancelled: a made choice ends the list, a
 * cancelled one reopens it. The chosen entry stays in the window, where the command menu reads it
 * afterwards, and ListCancelled tells the menu that there is none.
 */
#include "player/game/battle/battlelisttasks.h"

#include "player/game/battle/battlemenutask.h"
#include "player/game/gamewindows.h"
#include "player/game/menu/hintline.h"
#include "player/game/records/item.h"
#include "player/game/records/magic.h"
#include "player/input/inputcontrol.h"
#include "player/music/music.h"

namespace vn {

namespace {

enum TargetClass { kOneAlly = 1, kOneEnemy = 3 };

void PlaceList(TVnPageWindow& w, int columns, int rows) {
  w.Arrange({.left = 24, .top = 30, .right = 80, .bottom = 48, .labelX = 0, .marginX = 3, .marginY = 3,
             .columnCount = columns, .visibleColumns = 2, .rowsPerColumn = rows});
}

// A slot below 0 or past the inventory gives kNoItem, so the array is not read outside its bounds.
int SlotItem(int slot) {
  return slot >= 0 && slot < kBelongingSlots ? Belongings.ItemIds[static_cast<std::size_t>(slot)] : kNoItem;
}

// Back from the target choice of a decided entry: true when the choice was
// made; a cancelled one returns to the list (Decided cleared).
bool TargetChosen(int targetClass, TVnPageWindow& list, bool& decided) {
  TVnSelectWindow* targets = nullptr;
  if (targetClass == kOneAlly) targets = &Windows().BattleConditionWindow;
  if (targetClass == kOneEnemy) targets = &Windows().EnemySelectWindow;
  // A class without a target choice has no SubCancelled to read. Decided stays set, and the caller
  // goes on to the page task.
  if (!targets) return false;
  if (!targets->SubCancelled) return true;
  list.BringToFront();
  decided = false;
  return false;
}

// Opens the target choice of a decided entry; false for a class without one.
bool ChooseTarget(TVnTaskStack& stack, int targetClass) {
  if (targetClass == kOneAlly) {
    Windows().BattleConditionWindow.Cursor = 0;
    stack.Push<TVnBattlePlayerSelectTask>();
    return true;
  }
  if (targetClass == kOneEnemy) {
    Windows().EnemySelectWindow.Cursor = 0;
    stack.Push<TVnEnemySelectTask>();
    return true;
  }
  return false;
}

}  // namespace

TVnBattleItemTask::TVnBattleItemTask(TVnTaskStack& stack) : TVnPageTask(stack, Windows().ItemWindow, true) {
  PlaceList(Windows().ItemWindow, 10, 5);
  Windows().ItemWindow.SetVisible(true);
}

TVnBattleItemTask::~TVnBattleItemTask() {
  HintLine.ClearHint();
  if (WindowsExist()) Windows().ItemWindow.SetVisible(false);
}

bool TVnBattleItemTask::Run(int& ticks, bool& yield) {
  TVnItemWindow& w = Windows().ItemWindow;
  if (Decided && TargetChosen(ItemTargetClass(SlotItem(w.SelectedIndex), kDisplayBattle), w, Decided)) {
    return false;
  }
  // Taken before the page task runs, to tell a fresh decision from one held over from an earlier
  // Run. Only a fresh one confirms the selection and opens a target choice.
  const bool wasDecided = Decided;
  const bool goesOn = TVnPageTask::Run(ticks, yield);
  HintLine.SetItemHint(SlotItem(w.CurrentIndex()));
  if (Decided) {
    if (wasDecided) return goesOn;  // an entry without a target: done
    w.ConfirmSelection();
    const int item = SlotItem(w.SelectedIndex);
    // An empty slot is no choice: clearing Decided keeps the list open.
    if (item == kNoItem) {
      Decided = false;
      return true;
    }
    // Returning true keeps this list on the stack until the target choice above it has finished.
    if (ChooseTarget(Stack(), ItemTargetClass(item, kDisplayBattle))) return true;
    return goesOn;
  }
  if (Cancelled) {
    w.ListCancelled = true;
  } else if (InputControl && (InputControl->Newly[kButtons] & kButtonControl)) {
    if (SoundControl) SoundControl->PlayDecideSe();
    // Sorting moves items between slots, so the window is rebuilt to match them.
    Belongings.SortBelongings();
    w.Rebuild();
  }
  return goesOn;
}

TVnBattleMagicTask::TVnBattleMagicTask(TVnTaskStack& stack, int memberIndex)
    : TVnPageTask(stack, Windows().MagicWindow, false) {
  Windows().MagicWindow.MemberIndex = memberIndex;
  // Rebuilt after MemberIndex is set, since the lines depend on whose magic is listed.
  Windows().MagicWindow.Rebuild();
  PlaceList(Windows().MagicWindow, 8, 4);
  Windows().MagicWindow.SetVisible(true);
  Windows().MagicWindow.ResetCursor();
}

TVnBattleMagicTask::~TVnBattleMagicTask() {
  HintLine.ClearHint();
  if (WindowsExist()) Windows().MagicWindow.SetVisible(false);
}

bool TVnBattleMagicTask::Run(int& ticks, bool& yield) {
  TVnMagicWindow& w = Windows().MagicWindow;
  if (Decided && TargetChosen(MagicTargetClass(w.SelectedMagic(), kDisplayBattle), w, Decided)) return false;
  const bool wasDecided = Decided;
  const bool goesOn = TVnPageTask::Run(ticks, yield);
  HintLine.SetMagicHint(static_cast<std::uint8_t>(w.CurrentMagic()));
  if (Decided) {
    if (wasDecided) return goesOn;
    w.ConfirmSelection();
    const int magic = w.SelectedMagic();
    // As with an empty item slot, a line without magic leaves the list open.
    if (magic == TVnMagicWindow::kNoMagic) {
      Decided = false;
      return true;
    }
    if (ChooseTarget(Stack(), MagicTargetClass(magic, kDisplayBattle))) return true;
    return goesOn;
  }
  if (Cancelled) w.ListCancelled = true;
  return goesOn;
}

}  // namespace vn
