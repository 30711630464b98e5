/*
 * Leads from the choice of caster over the magic and, where needed, a target to the cast itself.
 * The choices are handed on through the windows: MagicWindow holds the caster's row and the
 * selected magic, CommandConditionWindow the target's row. The casting task copies them in its
 * constructor, so they must be settled before it is pushed. It then does one step per Run, and the
 * message pushed by a step is shown before the next step follows.
 */
#include "player/game/menu/fieldmagictask.h"

#include "player/display/ddpalette.h"
#include "player/display/directdraw.h"
#include "player/display/graphiccontrol.h"
#include "player/game/gamewindows.h"
#include "player/game/menu/commandtask.h"
#include "player/game/menu/fieldeffects.h"
#include "player/game/menu/hintline.h"
#include "player/game/menu/messagetask.h"
#include "player/game/menu/waittasks.h"
#include "player/game/records/magic.h"
#include "player/game/records/party.h"
#include "player/game/records/player.h"
#include "player/game/rpg.h"
#include "player/music/music.h"
#include "player/platform/sjis.h"

namespace vn {

namespace {

constexpr int kPromptWho = 1, kPromptMagic = 2, kPromptWhom = 9;
constexpr int kPartyHealFirst = 3, kPartyHealLast = 4, kReturnMagic = 5, kLastHealSound = 5;

// Has to agree with the cases of CastOnMember. Negative numbers pass as well, so both callers
// check the range first.
bool TakesTarget(int magic) { return magic <= 2 || magic == 6 || magic == 7; }

void ShowPartyChoice(int prompt) {
  Windows().HintWindow.SetHint(static_cast<std::int8_t>(prompt));
  Windows().CommandConditionWindow.BringToFront();
  // Raised last, so that the hint lies above the party table.
  Windows().HintWindow.BringToFront();
}

void PushResult(TVnTaskStack& stack, const std::string& text) {
  // The flags differ from those of PushMenuMessage: the key wait of a cast is left to step 2.
  stack.Push<TVnMessageTask>(text, false, false, true);
}

}  // namespace

TVnCommandMagicUserTask::TVnCommandMagicUserTask(TVnTaskStack& stack)
    : TVnSelectTask(stack, Windows().CommandConditionWindow) {
  Windows().CommandConditionWindow.BringToFront();
  Windows().CommandConditionWindow.BeginChoice(false);
  Windows().HintWindow.SetHint(kPromptWho);
  Windows().HintWindow.BringToFront();
}

bool TVnCommandMagicUserTask::Run(int& ticks, bool& yield) {
  if (Cancelled) return false;  // the screen is restored already
  // Set up anew on each Run, because the magic list and its target choice change the hint and the
  // window order.
  ShowPartyChoice(kPromptWho);
  if (!TVnSelectTask::Run(ticks, yield)) return false;
  if (Cancelled) {
    RestoreCommandScreen();
    return true;
  }
  if (!Decided) return true;
  Decided = false;
  const int row = Windows().CommandConditionWindow.Cursor;
  const TVnPlayer* member = PartyMember(row);
  // An empty row is ignored; Decided is already cleared and the choice goes on.
  if (!member) return true;
  if (member->KnowsAnyMagic()) {
    // Set before the push: the magic list is for this member, and the casting task later finds the
    // caster by it.
    Windows().MagicWindow.MemberIndex = row;
    Stack().Push<TVnCommandMagicTask>();
  } else {
    // Stays up until the screen is next restored. The key that closes it
    // is not a choice of caster too.
    Windows().HintWindow.SetHint(kPromptMagic);
    Windows().NoMagicWindow.BringToFront();
    Stack().Push<TVnKeyWaitTask>(false, true);
  }
  return true;
}

TVnCommandMagicTask::TVnCommandMagicTask(TVnTaskStack& stack) : TVnPageTask(stack, Windows().MagicWindow, true) {
  TVnMagicWindow& w = Windows().MagicWindow;
  // Four columns of eight rows make room for 32 entries, with one column in view at a time.
  w.Arrange({.left = 4, .top = 6, .right = 32, .bottom = 39, .labelX = 3, .marginX = 4, .marginY = 6,
             .columnCount = 4, .visibleColumns = 1, .rowsPerColumn = 8});
  w.SelectedIndex = 0;
  w.BringToFront();
  Windows().HintWindow.SetHint(kPromptMagic);
}

TVnCommandMagicTask::~TVnCommandMagicTask() {
  HintLine.ClearHint();
  // Leaving by cancel hides the list. After a cast or a target choice Decided is still set and the
  // window is left as it is.
  if (!Decided && WindowsExist()) Windows().MagicWindow.SetVisible(false);
}

bool TVnCommandMagicTask::Run(int& ticks, bool& yield) {
  Windows().HintWindow.SetHint(kPromptMagic);
  // Back from the cast or from the choice of target: to the choice of caster.
  if (Decided) return false;
  if (!TVnPageTask::Run(ticks, yield)) return false;
  const int current = Windows().MagicWindow.CurrentMagic();
  // An entry whose number lies beyond the table has no text, so the previous hint is removed.
  if (current < kMagicCount) {
    HintLine.SetMagicHint(static_cast<std::uint8_t>(current));
  } else {
    HintLine.ClearHint();
  }
  if (!Decided) return true;
  // Precedes SelectedMagic, which is to return the entry just confirmed.
  Windows().MagicWindow.ConfirmSelection();
  const int magic = Windows().MagicWindow.SelectedMagic();
  if (magic < 0 || magic >= kMagicCount) {
    // Clearing Decided keeps the list open after an entry without magic. In the two branches below
    // it stays set, and the next Run takes that as the return from the cast.
    Decided = false;
  } else if (TakesTarget(magic)) {
    Stack().Push<TVnCommandMagicTargetTask>();
  } else {
    Stack().Push<TVnCommandMagicActionTask>();
  }
  return true;
}

TVnCommandMagicTargetTask::TVnCommandMagicTargetTask(TVnTaskStack& stack)
    : TVnSelectTask(stack, Windows().CommandConditionWindow) {
  Windows().CommandConditionWindow.BeginChoice(false);
}

bool TVnCommandMagicTargetTask::Run(int& ticks, bool& yield) {
  if (Cancelled) return false;
  ShowPartyChoice(kPromptWhom);
  if (!TVnSelectTask::Run(ticks, yield)) return false;
  if (!Decided) return true;
  if (!PartyMember(Windows().CommandConditionWindow.Cursor)) {
    // An empty row is no target; the choice continues.
    Decided = false;
    return true;
  }
  // The new task reads the cursor while it is being constructed, so the target is fixed before
  // this task ends.
  Stack().Push<TVnCommandMagicActionTask>();
  return false;
}

// Target is whoever stands at the cursor, even for magic that takes no target; Run uses it just
// where TakesTarget agrees. Caster or Target is null for an empty row.
TVnCommandMagicActionTask::TVnCommandMagicActionTask(TVnTaskStack& stack)
    : TVnTask(stack),
      Caster(PartyMember(Windows().MagicWindow.MemberIndex)),
      Target(PartyMember(Windows().CommandConditionWindow.Cursor)),
      Magic(static_cast<std::int8_t>(Windows().MagicWindow.SelectedMagic())) {}

TVnCommandMagicActionTask::~TVnCommandMagicActionTask() {
  // The next choice in the party table starts from the first row again.
  if (WindowsExist()) Windows().CommandConditionWindow.Cursor = 0;
}

bool TVnCommandMagicActionTask::Run(int&, bool&) {
  // Counted up before anything else, so even a step that returns early is not repeated.
  const int step = Step++;
  if (!Caster || Magic < 0 || Magic >= kMagicCount) return false;
  const TVnMagic& magic = MagicTable[static_cast<std::size_t>(Magic)];
  switch (step) {
    case 0:
      // Tested before sound, flash and payment, so a refused cast costs nothing and ends the task.
      if (Caster->MP < magic.Cost) {
        PushMenuMessage(Stack(), Sjis("ＭＰが足りない！"));
        return false;
      }
      Windows().MessageWindow.BringToFront();
      Windows().MessageWindow.Lines.clear();
      if (SoundControl) {
        // Magic 0 to 5 share the healing sound, the return magic included; from 6 on the other one
        // plays.
        if (Magic <= kLastHealSound) {
          SoundControl->PlayHealMagicSe();
        } else {
          SoundControl->PlayMagicSe();
        }
      }
      GraphicControl->Display().Palette()->Flash(false);
      // Paid before the effect is known: a cast that turns out to do nothing in step 1 still costs
      // its MP.
      Caster->SetMP(Caster->MP - magic.Cost);
      PushResult(Stack(), Caster->Name + Sjis("は#") + magic.Name + Sjis("の魔法を唱えた！"));
      break;
    case 1:
      if (Magic == kReturnMagic) {
        // The warp deletes this task with the whole stack.
        Game->WarpToReturnPoint(true);
        // Returns a constant, because reading Step here would touch the deleted task.
        return true;
      }
      if (Magic >= kPartyHealFirst && Magic <= kPartyHealLast) {
        PushResult(Stack(), HealParty(magic.Power));
      } else if (TakesTarget(Magic) && Target) {
        PushResult(Stack(), CastOnMember(Magic, *Target));
      } else {
        // Reached by magic without a field effect, and by magic that needs a target when the row
        // was empty.
        PushResult(Stack(), NothingHappenedText());
      }
      break;
    case 2:
      // Waits for a key, then clears the message window.
      Stack().Push<TVnMessageTask>("_", false, false, false);
      break;
    default:
      break;
  }
  // Step is already one ahead: it is 1 and 2 after the first two steps, which go on, and 3 after
  // the last, which ends the task.
  return Step <= 2;
}

}  // namespace vn
