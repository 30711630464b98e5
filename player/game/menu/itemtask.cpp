/*
 * Runs the item branch of the command menu as tasks on one stack: the list pushes the sub-menu,
 * which pushes the member choice, the discard question or the warp, and messages go on top of
 * these. A task that has pushed another goes on at its next Run once the pushed ones are over, and
 * reads its own Decided flag to know where it stands. The tasks share the chosen slot through the
 * item window's SelectedIndex, and the sub-menu tells the list through SubCancelled that it should
 * continue.
 */
#include "player/game/menu/itemtask.h"

#include "player/game/gameswitches.h"
#include "player/game/gamewindows.h"
#include "player/game/menu/commandtask.h"
#include "player/game/menu/fieldeffects.h"
#include "player/game/menu/hintline.h"
#include "player/game/menu/messagetask.h"
#include "player/game/records/item.h"
#include "player/game/records/magic.h"
#include "player/game/records/party.h"
#include "player/game/rpg.h"
#include "player/input/inputcontrol.h"
#include "player/music/music.h"
#include "player/platform/sjis.h"

namespace vn {

namespace {

// In the order of the lines of the item menu window, since the cursor is compared with these.
enum ItemMenuEntry { kUse, kDiscard, kArrange };
enum UseClass { kNoUse = 0, kOneMember = 1, kWholeParty = 2 };
constexpr int kReturnMagic = 5;
// Positions in the hint window's table of prompts.
constexpr int kPromptItem = 3, kPromptWhom = 9;
constexpr int kYes = 0, kNo = 1;

// Reads the slot fixed by ConfirmSelection, not the one under the cursor, so the deeper tasks keep
// to the same slot. It gives kNoItem when that slot is empty.
int ChosenItem() { return Belongings.ItemIds[static_cast<std::size_t>(Windows().ItemWindow.SelectedIndex)]; }

int ItemUnderCursor() { return Belongings.ItemIds[static_cast<std::size_t>(Windows().ItemWindow.CurrentIndex())]; }

// Without an input control the key counts as not pressed.
bool ControlPressed() { return InputControl && (InputControl->Newly[kButtons] & kButtonControl) != 0; }

}  // namespace

void SetUpItemList() {
  Windows().ItemWindow.Arrange({.left = 4, .top = 6, .right = 32, .bottom = 42, .labelX = 3, .marginX = 4,
                                 .marginY = 6, .columnCount = 5, .visibleColumns = 1, .rowsPerColumn = 10});
}

TVnCommandItemTask::TVnCommandItemTask(TVnTaskStack& stack) : TVnPageTask(stack, Windows().ItemWindow, true) {
  SetUpItemList();
  Windows().ItemWindow.SetVisible(true);
  Windows().HintWindow.BringToFront();
  Windows().HintWindow.SetHint(kPromptItem);
}

TVnCommandItemTask::~TVnCommandItemTask() {
  HintLine.ClearHint();
  // After a decision the window is left as it stands. Windows are touched only while they exist,
  // as the task can be destroyed later than they are.
  if (!Decided && WindowsExist()) Windows().ItemWindow.SetVisible(false);
}

bool TVnCommandItemTask::Run(int& ticks, bool& yield) {
  if (Cancelled) return false;  // the screen is restored already
  Windows().HintWindow.BringToFront();
  Windows().HintWindow.SetHint(kPromptItem);
  if (Decided) {  // the item menu has ended
    // The sub-menu sets SubCancelled when it wants the list back; otherwise the whole branch ends
    // here.
    if (!Windows().ItemMenuWindow.SubCancelled) {
      RestoreCommandScreen();
      return false;
    }
    // Cleared so that the list takes a new choice below.
    Decided = false;
  }
  if (!TVnPageTask::Run(ticks, yield)) return false;
  // Called on each Run, so the help follows the cursor and also a sort that puts another item
  // under it.
  HintLine.SetItemHint(ItemUnderCursor());
  if (Decided) {
    Windows().ItemWindow.ConfirmSelection();
    // An empty slot cannot be chosen: the decision is dropped and the list goes on.
    if (ChosenItem() == kNoItem) {
      Decided = false;
    } else {
      Stack().Push<TVnItemMenuTask>();
    }
  } else if (Cancelled) {
    RestoreCommandScreen();
  } else if (ControlPressed()) {
    if (SoundControl) SoundControl->PlayDecideSe();
    Belongings.SortBelongings();
    // The window holds finished texts, not references to the slots, so it would show the old order
    // without this.
    Windows().ItemWindow.Rebuild();
  }
  return true;
}

TVnItemMenuTask::TVnItemMenuTask(TVnTaskStack& stack) : TVnSelectTask(stack, Windows().ItemMenuWindow) {}

TVnItemMenuTask::~TVnItemMenuTask() {
  if (WindowsExist()) Windows().ItemMenuWindow.SetVisible(false);
}

bool TVnItemMenuTask::Run(int& ticks, bool& yield) {
  if (Decided) {  // the chosen action is over: back to the list
    // The message window keeps its lines after its task, so the last message is emptied here.
    Windows().MessageWindow.Lines.clear();
    Windows().CommandConditionWindow.BringToFront();
    Windows().ItemWindow.BringToFront();
    // Using, discarding or arranging may have changed counts and slots.
    Windows().ItemWindow.Rebuild();
    Windows().ItemMenuWindow.SubCancelled = true;
    return false;
  }
  if (!TVnSelectTask::Run(ticks, yield)) return false;
  if (Cancelled) {
    Windows().ItemMenuWindow.SubCancelled = true;
    return true;
  }
  if (!Decided) return true;
  // Decided stays set: the next Run after the pushed tasks returns to the list.
  const int item = ChosenItem();
  switch (Windows().ItemMenuWindow.Cursor) {
    case kUse:
      Use(item);
      break;
    case kDiscard:
      // Items with price 0 can be discarded only when the switch allows it.
      if (GameSwitches.DiscardUnsellable || GetItem(item).Price != 0) {
        Windows().DiscardWindow.BringToFront();
        Stack().Push<TVnDiscardTask>();
      } else {
        PushMenuMessage(Stack(), Sjis("このアイテムは捨てられません。"));
      }
      break;
    case kArrange:
      // Moves just the chosen slot; the next Run rebuilds the list and returns to it.
      Belongings.MoveSlotToEnd(Windows().ItemWindow.SelectedIndex);
      break;
    default:
      break;
  }
  return true;
}

// Tries the uses in turn: on one member, on the whole party, then as the return magic. An item
// that fits none of these gives the message that nothing happened.
void TVnItemMenuTask::Use(int item) {
  const TVnItem& it = GetItem(item);
  const std::string used = it.Name + Sjis("を使った！");
  switch (ItemTargetClass(item, Game->DisplayMode)) {
    case kOneMember:
      Stack().Push<TVnCommandItemTargetTask>();
      return;
    case kWholeParty: {
      // The item is spent before the healing, whatever the healing then reports.
      Belongings.RemoveItem(item);
      const std::string result = HealParty(FieldMagicPower(it.Value));
      Windows().CommandConditionWindow.BringToFront();
      // The "#" is the message task's sign for a new line, so the result stands under the name.
      PushMenuMessage(Stack(), used + "#" + result);
      return;
    }
    default:
      break;
  }
  if (it.Kind == kKindMagic && it.Value == kReturnMagic) {
    Windows().CommandConditionWindow.BringToFront();
    Belongings.RemoveItem(item);
    // Pushed before the message, because the task pushed last runs first. The other way round the
    // warp would delete the stack before the text is written.
    Stack().Push<TVnCommandTeleportTask>();
    // Written without a key wait; the warp follows at once.
    Windows().MessageWindow.BringToFront();
    Stack().Push<TVnMessageTask>(used, false, true, true);
    return;
  }
  // No use here (a magic number of 32 or more names no magic): kept.
  Windows().CommandConditionWindow.BringToFront();
  PushMenuMessage(Stack(), used + "#" + NothingHappenedText());
}

TVnCommandItemTargetTask::TVnCommandItemTargetTask(TVnTaskStack& stack)
    : TVnSelectTask(stack, Windows().CommandConditionWindow) {
  Windows().CommandConditionWindow.BeginChoice(false);
}

bool TVnCommandItemTargetTask::Run(int& ticks, bool& yield) {
  if (Cancelled) return false;
  Windows().HintWindow.SetHint(kPromptWhom);
  Windows().CommandConditionWindow.BringToFront();
  Windows().HintWindow.BringToFront();
  if (!TVnSelectTask::Run(ticks, yield)) return false;
  if (!Decided) return true;
  TVnPlayer* member = PartyMember(Windows().CommandConditionWindow.Cursor);
  if (!member) {
    // The cursor moves over four rows even when the party is smaller; choosing a row without a
    // member just continues the choice.
    Decided = false;
    return true;
  }
  // UseItemOnMember acts at once and returns the text to show. This task ends while the message it
  // pushed goes on.
  PushMenuMessage(Stack(), UseItemOnMember(ChosenItem(), *member));
  return false;
}

bool TVnCommandTeleportTask::Run(int&, bool&) {
  // The warp deletes this task with the whole stack: nothing is touched after it.
  Game->WarpToReturnPoint(true);
  return true;
}

TVnDiscardTask::TVnDiscardTask(TVnTaskStack& stack) : TVnSelectTask(stack, Windows().DiscardYesNoWindow) {
  // Starts on "no", so that confirming straight away discards nothing.
  Windows().DiscardYesNoWindow.Cursor = kNo;
  Windows().DiscardYesNoWindow.BringToFront();
}

TVnDiscardTask::~TVnDiscardTask() {
  if (!WindowsExist()) return;
  Windows().DiscardYesNoWindow.SetVisible(false);
  // Opened by the item menu task but closed here, so the question goes away together with its
  // answer.
  Windows().DiscardWindow.SetVisible(false);
}

bool TVnDiscardTask::Run(int& ticks, bool& yield) {
  if (!TVnSelectTask::Run(ticks, yield)) return false;
  if (!Decided) return true;
  if (Windows().DiscardYesNoWindow.Cursor != kYes) return false;
  // Copied before the slot is discarded, because ChosenItem reads that slot and would no longer
  // find the item.
  const std::string name = GetItem(ChosenItem()).Name;
  Belongings.DiscardSlot(Windows().ItemWindow.SelectedIndex);
  PushMenuMessage(Stack(), name + Sjis("を捨てました。"));
  return false;
}

}  // namespace vn
