/*
 * Interprets the byte script of one map event. Run looks first at the quick-load key, then at an
 * escape from battle, then lets the sub-tasks work; it reads a new instruction only when their
 * stack is empty, so a message or a wait holds the script back. ScriptPos is the one read
 * position, shared by the byte readers, the instructions and SkipToElse. Work done by other parts
 * goes through EventSeams, onto the event's own stack or onto the main stack above this task. The
 * destructor puts the event and the screen's pages back in order.
 */
#include "player/game/eventtask.h"

#include "player/ddpalette.h"
#include "player/ddsurface.h"
#include "player/directdraw.h"
#include "player/game/event.h"
#include "player/game/eventflags.h"
#include "player/game/gamewindows.h"
#include "player/game/gameswitches.h"
#include "player/game/instructionlength.h"
#include "player/game/item.h"
#include "player/game/messagetask.h"
#include "player/game/party.h"
#include "player/game/player.h"
#include "player/game/rpg.h"
#include "player/game/waittasks.h"
#include "player/graphiccontrol.h"
#include "player/inputcontrol.h"
#include "player/location.h"
#include "player/music.h"
#include "player/platform/sjis.h"

#include <stdexcept>

namespace vn {

bool Escaped = false;
TVnEventSeams EventSeams;

void ResetEventSeams() {
  EventSeams = {};
  Escaped = false;
}

namespace {

constexpr std::uint8_t kPageMark = kPageRecord;
constexpr int kF7 = 6;
constexpr int kHighestTune = 42;
constexpr int kSoundEffectBase = 100;
constexpr int kBattleLeadInMs = 100;
constexpr int kFreeInnHeal = 9999;
constexpr std::size_t kShopWares = 4;

// The palette modes the screen effects '1'..'6' set.
constexpr std::uint8_t kBrightMode = 4, kDarkMode = 5, kRedMode = 1, kBlueMode = 2, kGreyMode = 3, kNormalMode = 6;

// Handed to the sub-task stack as its stop test; without an input object the button counts as
// released.
bool StopHeld() { return InputControl && (InputControl->Current[kButtons] & kButtonStop) != 0; }

TVnDDPalette* Palette0() { return GraphicControl ? GraphicControl->Display().Palette() : nullptr; }

void HideMessage() {
  if (MessageWindow) MessageWindow->SetVisible(false);
}

// Each member from the last to the first.
template <typename F>
void ForMembersFromLast(F f) {
  for (int i = Party.MemberCount() - 1; i >= 0; --i) {
    // A slot whose number is outside 0..kPlayerCount-1 is passed over, so it never indexes
    // Players.
    const int p = Party.Members[static_cast<std::size_t>(i)];
    if (p >= 0 && p < kPlayerCount) f(Players[static_cast<std::size_t>(p)]);
  }
}

// '0'..'3' turn on the spot and '4'..'7' move. Both halves count directions from 0, so '2' turns
// to direction 2 and '6' moves in direction 2.
bool IsTurn(std::uint8_t c) { return c < '4'; }

}  // namespace

// Reading starts 8 bytes past the offset of the page that is current now; a later change of page
// does not move ScriptPos.
TVnEventTask::TVnEventTask(TVnTaskStack& stack, TVnEvent& event)
    : TVnTask(stack),
      SubTasks(std::make_unique<TVnEventTaskStack>(stack.Timer(), StopHeld)),
      Event(&event),
      ScriptPos(event.Page().Offset + 8) {
  // With TurnEvents off the event faces down while it runs. The destructor repeats this, since the
  // script itself may have turned it.
  if (GraphicControl && !GraphicControl->TurnEvents) event.Location.Facing = kDown;
  event.Running = true;
  if (SoundControl) SoundControl->BgmPlaying = false;
  // A flag left over from an earlier battle would end this event on its first Run.
  Escaped = false;
}

TVnEventTask::~TVnEventTask() {
  HideMessage();
  if (Game) {
    // The order matters: the event under the hero is queued first, and a script that reached its
    // end is then taken out, so it does not start again at once. One that was cut short is not
    // taken out.
    Game->QueueEventUnderHero();
    if (Finished) TouchEventQueue.Remove(Event);
    SelectPages(ScreenEventList(Game->EventBuffers(), HeroLocation));
  }
  Event->Running = false;
  if (GraphicControl && !GraphicControl->TurnEvents) Event->Location.Facing = kDown;
  // The yes/no seam is given a reference to this task, so the sub-tasks are destroyed while it is
  // still whole.
  SubTasks.reset();
}

std::uint8_t TVnEventTask::Byte() {
  const std::span<const std::uint8_t> data = GetScriptData(*Event);
  // The position stays put at the end of the data, so each further read gives the mark again, even
  // in the middle of an operand.
  if (ScriptPos < 0 || static_cast<std::size_t>(ScriptPos) >= data.size()) return kPageMark;
  return data[static_cast<std::size_t>(ScriptPos++)];
}

int TVnEventTask::Word() {
  // The low byte needs its own statement, because the operands of | may be evaluated in either
  // order. Bytes 0x2C, 0x01 give 0x012C, which is 300.
  const int low = Byte();
  return low | (Byte() << 8);
}

int TVnEventTask::Amount() {
  const int v = Word();
  // Bit 15 is a sign and the other 15 bits are the size, not two's complement: 0x800A is -10 and
  // 0x8000 is 0.
  return (v & 0x8000) ? -(v & 0x7FFF) : v;
}

bool TVnEventTask::Run(int& ticks, bool& yield) {
  if (InputControl && InputControl->FunctionKeyPressed(kF7)) {
    yield = true;
    // A load clears the main stack and so deletes this task: nothing of it
    // may be touched afterwards.
    if (EventSeams.QuickLoad) EventSeams.QuickLoad();
    return true;
  }
  // Tested before the sub-tasks, so those still waiting do not run after an escape. Clearing the
  // flag keeps it from ending the next event as well.
  if (Escaped) {
    Escaped = false;
    Finished = true;
    return false;
  }
  if (!SubTasks->Empty()) {
    SubTasks->Run(ticks, yield);
    // An aborted sub-stack ends the event with Finished still false, which the destructor tells
    // apart from a normal end.
    return !SubTasks->Aborted;
  }
  // Reached only once the sub-stack is empty, so the message pushed together with Abort has been
  // shown by then.
  if (Abort) {
    Finished = true;
    return false;
  }
  return Step(ticks, yield);
}

bool TVnEventTask::Step(int&, bool& yield) {
  const std::uint8_t op = Byte();
  switch (op) {
    case '*': {
      const int length = Byte();
      const std::span<const std::uint8_t> data = GetScriptData(*Event);
      const std::size_t start = static_cast<std::size_t>(ScriptPos);
      // A length that runs past the data is cut to the bytes present. ScriptPos still moves by the
      // full length, so the next read finds the end and closes the script.
      const std::size_t end = std::min(data.size(), start + static_cast<std::size_t>(length));
      const std::string text(data.begin() + static_cast<std::ptrdiff_t>(std::min(start, end)),
                             data.begin() + static_cast<std::ptrdiff_t>(end));
      ScriptPos += length;
      SubTasks->Push<TVnMessageTask>(text, true, true, true);
      return true;
    }
    // Running into ':' means that the Yes branch is done. The No branch behind it is entered
    // through SkipToElse, which moves past the ':' without executing it.
    case ':':
    case kPageMark:
      Finished = true;
      return false;
    case '?':
      if (YesNoWindow) YesNoWindow->Cancelable = false;
      if (EventSeams.PushYesNo) EventSeams.PushYesNo(*SubTasks, *this);
      return true;
    case 'b': {
      const int n = Byte();
      if (SoundControl) {
        // Tunes and sound effects share one number: 42 plays tune 42, while 105 plays effect 5.
        if (n <= kHighestTune) {
          SoundControl->PlayBgm(n);
        } else {
          SoundControl->PlaySe(n - kSoundEffectBase);
        }
      }
      return true;
    }
    case 'c': {
      const int player = Byte();
      // A set top bit means remove: 0x00 adds the member and 0x80 removes it. Both bytes are read
      // before any test, so that ScriptPos stands on the next instruction even for a player number
      // out of range.
      const bool on = (Byte() & 0x80) == 0;
      if (player < kPlayerCount) {
        if (on) {
          Party.AddMember(player);
        } else {
          Party.RemoveMember(player);
        }
      }
      yield = true;
      return true;
    }
    case 'd':
      Party.PoisonAll();
      return true;
    case 'e':
      ScreenEffect(Byte(), yield);
      return true;
    case 'f': {
      const int flag = Byte();
      const bool on = (Byte() & 0x80) == 0;
      SetEventFlag(flag, on);
      return true;
    }
    case 'g':
      Gold = LimitGold(Gold + Amount());
      return true;
    case 'h': {
      const int amount = Amount();
      // The amount is signed, so the same instruction heals and hurts; that is why the test for a
      // wiped party follows.
      ForMembersFromLast([&](TVnPlayer& p) { p.SetHP(p.HP + amount); });
      if (Game && Game->CheckPartyWiped()) yield = true;
      return true;
    }
    case 'i': {
      const int item = Byte();
      const bool on = (Byte() & 0x80) == 0;
      if (item > kItemCount) return true;
      if (!on) {
        Belongings.RemoveItem(item);
      } else if (!Belongings.AddItem(item)) {
        SubTasks->Push<TVnMessageTask>(Sjis("持物がいっぱいです。"), true, true, true);
        Abort = true;
      }
      return true;
    }
    case 'j': {
      const unsigned screen = static_cast<unsigned>(Word());
      const unsigned tile = Byte();
      HideMessage();
      if (EventSeams.PushTeleport) EventSeams.PushTeleport(Stack(), screen, tile, *Event);
      return true;
    }
    case 'm': {
      const int amount = Amount();
      ForMembersFromLast([&](TVnPlayer& p) { p.SetMP(p.MP + amount); });
      return true;
    }
    case 'n': {
      const int price = Word();
      // A price of 0 heals at once, without the question or the inn task.
      if (price == 0) {
        ForMembersFromLast([](TVnPlayer& p) {
          p.SetHP(kFreeInnHeal);
          p.SetMP(kFreeInnHeal);
          if (GameSwitches.InnCure) {
            p.Paralysed = false;
            p.SetPoisoned(false);
          }
        });
        return true;
      }
      // The question is written here because the inn task receives just the price.
      if (MessageWindow) {
        MessageWindow->SetArea(16, 3, 64, 18);
        MessageWindow->SetVisible(true);
        MessageWindow->SetText(Sjis("\n宿泊料金は" + std::to_string(price) + " です。泊まりますか？"));
      }
      if (EventSeams.PushInn) EventSeams.PushInn(*SubTasks, price);
      return true;
    }
    case 'p':
      Party.ParalyseFirstAble();
      if (Game && Game->CheckPartyWiped()) yield = true;
      return true;
    case 'q':
      Ending(yield);
      return true;
    case 's': {
      std::array<std::uint8_t, kShopWares> items{};
      // The four bytes are consumed even when no shop task is set, or they would be read as
      // instructions.
      for (std::uint8_t& item : items) item = Byte();
      if (EventSeams.PushShop) EventSeams.PushShop(*SubTasks, items);
      return true;
    }
    case 't': {
      const unsigned screen = static_cast<unsigned>(Word());
      const unsigned tile = Byte();
      // The new location replaces the old one whole, so the facing is saved first and put back:
      // moving the return point does not turn it.
      const std::uint8_t facing = ReturnLocation.Facing;
      ReturnLocation = PlaceLocation(screen, tile);
      ReturnLocation.Facing = facing;
      ReturnLocation.Moving = 0;
      ReturnLocation.PatrolDir = kNoDirection;
      // The palette mode and the tune of this moment are stored along with the place.
      Party.ReturnPaletteMode = Party.PaletteMode;
      if (SoundControl) SoundControl->ReturnBgm = SoundControl->CurrentBgm;
      return true;
    }
    case 'v':
    case 'w': {
      const std::uint8_t c = Byte();
      HideMessage();
      if (c < '0' || c > '7') return true;  // names no direction
      if (IsTurn(c)) {
        const auto direction = static_cast<std::uint8_t>(c - '0');
        (op == 'v' ? Event->Location : HeroLocation).Facing = direction;
        SubTasks->Push<TVnWaitTask>(GameSwitches.TurnWaitMs);
      } else if (op == 'v') {
        if (EventSeams.PushEventMove) EventSeams.PushEventMove(*SubTasks, *Event, c - '4');
      } else {
        yield = true;
        if (EventSeams.PushHeroMove) EventSeams.PushHeroMove(*SubTasks, c - '4');
      }
      return true;
    }
    case 'x': {
      const int amount = Word();
      ForMembersFromLast([&](TVnPlayer& p) { p.SetExperience(p.Exp + amount); });
      return true;
    }
    case 'y': {
      // Read even when battles are switched off, so the group number is not taken for an
      // instruction.
      const int group = Byte();
      if (GameSwitches.BattlesOn) {
        SubTasks->Push<TVnWaitTask>(kBattleLeadInMs);
        if (EventSeams.PushBattle) EventSeams.PushBattle(Stack(), group);
      }
      return true;
    }
    default:
      throw std::runtime_error("無効な命令");
  }
}

void TVnEventTask::ScreenEffect(std::uint8_t effect, bool& yield) {
  TVnDDPalette* palette = Palette0();
  // The mode is recorded in Party even when there is no palette to change.
  auto setMode = [&](std::uint8_t mode, void (TVnDDPalette::*apply)()) {
    Party.PaletteMode = mode;
    if (palette) (palette->*apply)();
  };
  switch (effect) {
    case '0':
      if (palette) palette->Flash(true);
      break;
    case '1': setMode(kBrightMode, &TVnDDPalette::SetBright); break;
    case '2': setMode(kDarkMode, &TVnDDPalette::SetDark); break;
    case '3': setMode(kRedMode, &TVnDDPalette::SetRedTint); break;
    case '4': setMode(kBlueMode, &TVnDDPalette::SetBlueTint); break;
    case '5': setMode(kGreyMode, &TVnDDPalette::SetGrey); break;
    case '6': setMode(kNormalMode, &TVnDDPalette::SetNormal); break;
    case '7':
      if (EventSeams.PushShake) EventSeams.PushShake(*SubTasks);
      break;
    case '8': {
      // Waits written one after another make one wait.
      int count = 1;
      const std::span<const std::uint8_t> data = GetScriptData(*Event);
      // Looks ahead for further pairs of 'e' and '8', with both bytes inside the data. The script
      // e8e8e8 gives count 3 and a single wait of three times OneSecondMs.
      while (static_cast<std::size_t>(ScriptPos) + 1 < data.size() && data[static_cast<std::size_t>(ScriptPos)] == 'e' &&
             data[static_cast<std::size_t>(ScriptPos) + 1] == '8') {
        ScriptPos += 2;
        ++count;
      }
      SubTasks->Push<TVnWaitTask>(count * GameSwitches.OneSecondMs);
      break;
    }
    case '9':
      HideMessage();
      // Only the event is switched off; its script goes on with the next instruction.
      Event->Active = false;
      yield = true;
      break;
    default:
      break;
  }
}

void TVnEventTask::Ending(bool& yield) {
  if (SoundControl) {
    SoundControl->StopBgm();
    SoundControl->StopSe();
  }
  if (GraphicControl) {
    TVnDirectDraw& display = GraphicControl->Display();
    TVnDDSurface& back = *display.BackBuffer();
    // The last picture with a frame around the game area, faded out, then
    // the closing picture on a plain ground.
    back.BltFastAll(0, 0, *display.Primary(), false);
    constexpr std::uint8_t kFrameColour = 25, kGroundColour = 24;
    // The four strips are 16 pixels wide and leave 608 by 352 pixels of the last picture, from
    // (16, 16) to (624, 368).
    back.FillRect({0, 0, 640, 16}, kFrameColour);
    back.FillRect({0, 368, 640, 400}, kFrameColour);
    back.FillRect({0, 16, 16, 368}, kFrameColour);
    back.FillRect({624, 16, 640, 368}, kFrameColour);
    display.Flip();
    TVnDDPalette& palette = *display.Palette();
    palette.FadeOut();
    // The ground and the closing picture are drawn while the palette is faded out, and ApplyMode
    // then brings the colours back.
    back.FillRect({0, 0, 640, 400}, kGroundColour);
    GraphicControl->DrawFin();
    palette.ApplyMode();
  }
  if (Game) Game->SetDisplayMode(kDisplayEnding);
  if (EventSeams.PushEnd) EventSeams.PushEnd(Stack());
  yield = true;
}

void TVnEventTask::SkipToElse() {
  const std::span<const std::uint8_t> data = GetScriptData(*Event);
  // Depth counts open choices, starting with the one just answered. In "A ? B : C : D" the inner
  // '?' raises it to 2, the first ':' lowers it to 1 and the second to 0, leaving ScriptPos at D.
  int depth = 1;
  while (depth > 0) {
    if (ScriptPos < 0 || static_cast<std::size_t>(ScriptPos) >= data.size()) return;
    const std::uint8_t op = data[static_cast<std::size_t>(ScriptPos)];
    // Stops on the mark without passing it, so the next Step reads it and finishes the event.
    if (op == kPageMark) return;
    const std::size_t nextAt = static_cast<std::size_t>(ScriptPos) + 1;
    // Whole instructions are skipped, so a '?' or ':' inside a text or an operand is not counted.
    // The following byte is passed along because a text carries its length there.
    const int length = InstructionLength(op, nextAt < data.size() ? data[nextAt] : 0);
    // A code without a known length moves on by one byte; with 0 the loop would never end.
    ScriptPos += length > 0 ? length : 1;
    if (op == '?') ++depth;
    if (op == ':') --depth;
  }
}

}  // namespace vn
