/*
 * Interprets the script of a map event: Run fetches an instruction byte, looks its handler up in a
 * table of 256, and the handler reads its operands through the same moving ScriptPos. Messages,
 * waits, choices and moves are pushed on SubTasks, and the next instruction is fetched only when
 * that stack is empty. Battles, teleports and the ending go on the main stack instead. A handler
 * must read all its operands, even when it then does nothing, or the next fetch would take an
 * operand for an instruction.
 */
#include "player/game/script/eventtask.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "player/display/ddpalette.h"
#include "player/display/ddsurface.h"
#include "player/display/directdraw.h"
#include "player/display/graphiccontrol.h"
#include "player/formats/instructionlength.h"
#include "player/formats/scriptopcodes.h"
#include "player/game/battle/battlestate.h"
#include "player/game/battle/battletask.h"
#include "player/game/gameswitches.h"
#include "player/game/gamewindows.h"
#include "player/game/menu/messagetask.h"
#include "player/game/menu/waittasks.h"
#include "player/game/records/eventflags.h"
#include "player/game/records/item.h"
#include "player/game/records/party.h"
#include "player/game/records/player.h"
#include "player/game/rpg.h"
#include "player/game/script/endtask.h"
#include "player/game/script/inntask.h"
#include "player/game/script/shoptask.h"
#include "player/game/script/yesnotask.h"
#include "player/game/world/event.h"
#include "player/game/world/eventmovetask.h"
#include "player/game/world/heromovetask.h"
#include "player/game/world/position.h"
#include "player/game/world/scroll.h"
#include "player/game/world/teleporttask.h"
#include "player/input/inputcontrol.h"
#include "player/music/music.h"
#include "player/platform/sjis.h"

namespace vn {

namespace {

// Byte returns this mark past the end of the data, and the table gives it to End, so a script
// without an end still stops.
constexpr std::uint8_t kPageMark = OpByte(Opcode::PageRecord);
// Numbers up to this one go to PlayBgm, higher ones to PlaySe less kSoundEffectBase: 103 plays
// effect 3.
constexpr int kHighestTune = 42;
constexpr int kSoundEffectBase = 100;
constexpr int kBattleLeadInMs = 100;
// The screen effect that waits; several in a row make one wait as long as all.
constexpr std::uint8_t kWaitEffect = '8';

bool StopHeld() { return InputControl && (InputControl->Current[kButtons] & kButtonStop) != 0; }

void HideMessage() {
  if (WindowsExist()) Windows().MessageWindow.SetVisible(false);
}

// Each member from the last to the first.
template <typename F>
void ForMembersFromLast(F f) {
  for (int i = Party.MemberCount() - 1; i >= 0; --i) {
    const int p = Party.Members[static_cast<std::size_t>(i)];
    // A slot whose number is no index into Players is passed over.
    if (p >= 0 && p < kPlayerCount) f(Players[static_cast<std::size_t>(p)]);
  }
}

// A direction character: '0'..'3' turn that way, '4'..'7' step that way;
// any other names nothing.
bool NamesDirection(std::uint8_t c) { return c >= '0' && c <= '7'; }
bool IsTurn(std::uint8_t c) { return c < '4'; }
// '1' and '5' both give direction 1, the first as a turn, the second as a step.
int DirectionOf(std::uint8_t c) { return IsTurn(c) ? c - '0' : c - '4'; }

// The palette modes of the screen effects '1'..'6'.
constexpr std::array<std::uint8_t, 6> kEffectModes = {kModeBright, kModeDark, kModeRed,
                                                      kModeBlue,   kModeGrey, kModeNormal};

TVnDDPalette* Palette0() { return GraphicControl ? GraphicControl->Display().Palette() : nullptr; }

}  // namespace

// The table is built once, at the first call. Bytes without an entry stay null, which Run must
// test before it calls.
const std::array<TVnEventTask::Handler, 256>& TVnEventTask::Handlers() {
  struct Entry {
    Opcode op;
    Handler handler;
  };
  static constexpr Entry kEntries[] = {
      {Opcode::Message, &TVnEventTask::Message},
      {Opcode::End, &TVnEventTask::End},
      {Opcode::PageRecord, &TVnEventTask::End},  // the script ran into the next page
      {Opcode::Choice, &TVnEventTask::Choice},
      {Opcode::Sound, &TVnEventTask::Sound},
      {Opcode::Member, &TVnEventTask::Member},
      {Opcode::PoisonAll, &TVnEventTask::PoisonAll},
      {Opcode::Effect, &TVnEventTask::Effect},
      {Opcode::Flag, &TVnEventTask::Flag},
      {Opcode::Gold, &TVnEventTask::GoldChange},
      {Opcode::Hp, &TVnEventTask::HpChange},
      {Opcode::Item, &TVnEventTask::ItemChange},
      {Opcode::Teleport, &TVnEventTask::Teleport},
      {Opcode::Mp, &TVnEventTask::MpChange},
      {Opcode::Inn, &TVnEventTask::Inn},
      {Opcode::Paralyse, &TVnEventTask::Paralyse},
      {Opcode::Ending, &TVnEventTask::Ending},
      {Opcode::Shop, &TVnEventTask::Shop},
      {Opcode::ReturnPoint, &TVnEventTask::ReturnPoint},
      {Opcode::EventDirection, &TVnEventTask::EventDirection},
      {Opcode::HeroDirection, &TVnEventTask::HeroDirection},
      {Opcode::Experience, &TVnEventTask::Experience},
      {Opcode::Battle, &TVnEventTask::Battle},
  };
  // The reader lets through exactly the instructions of kOpcodes, so each of
  // them needs a handler and no handler may wait for a byte the reader refuses.
  static constexpr auto handled = [](Opcode op) {
    return std::ranges::any_of(kEntries, [op](const Entry& e) { return e.op == op; });
  };
  static_assert(std::ranges::all_of(kOpcodes, [](const OpcodeInfo& info) { return handled(info.op); }),
                "an instruction without a handler");
  static_assert(std::ranges::all_of(kEntries, [](const Entry& e) { return FixedLength(e.op) > 0; }),
                "a handler for a byte that is no instruction");

  static const std::array<Handler, 256> table = [] {
    std::array<Handler, 256> t{};
    for (const Entry& e : kEntries) t[OpByte(e.op)] = e.handler;
    return t;
  }();
  return table;
}

// The loader sets Offset two bytes past the start of the page record, and the script begins 8
// bytes after that: a record at byte 100 has Offset 102 and its script starts at 110.
TVnEventTask::TVnEventTask(TVnTaskStack& stack, TVnEvent& event)
    : TVnTask(stack),
      SubTasks(std::make_unique<TVnEventTaskStack>(stack.Timer(), StopHeld)),
      Event(&event),
      ScriptPos(event.Page().Offset + 8) {
  if (GraphicControl && !GraphicControl->TurnEvents) event.Location.Facing = kDown;
  event.Running = true;
  if (SoundControl) SoundControl->BgmPlaying = false;
  // The flag is shared by all events; one left set from before would end this event at its first
  // Run.
  Escaped = false;
}

// The order matters: QueueEventUnderHero may queue this very event, so the removal comes after it,
// or a finished event could start again at once. Pages are chosen after that, with the flags and
// belongings the script has left.
TVnEventTask::~TVnEventTask() {
  HideMessage();
  if (Game) {
    Game->QueueEventUnderHero();
    if (Finished) TouchEventQueue.Remove(Event);
    SelectPages(ScreenEventList(Game->EventBuffers(), HeroLocation));
  }
  Event->Running = false;
  if (GraphicControl && !GraphicControl->TurnEvents) Event->Location.Facing = kDown;
  SubTasks.reset();
}

// At the end ScriptPos stays where it is, so every further read gives the mark again, for operands
// as well as instructions.
std::uint8_t TVnEventTask::Byte() {
  const std::span<const std::uint8_t> data = GetScriptData(*Event);
  if (ScriptPos < 0 || static_cast<std::size_t>(ScriptPos) >= data.size()) return kPageMark;
  return data[static_cast<std::size_t>(ScriptPos++)];
}

int TVnEventTask::Word() {
  // The low byte comes first: 2C 01 is 300. It is read in a statement of its own because C++ does
  // not fix which side of | is evaluated first.
  const int low = Byte();
  return low | (Byte() << 8);
}

// Sign and magnitude, not two's complement: the bytes 64 80 make 0x8064, which is -100.
int TVnEventTask::Amount() {
  const int v = Word();
  return (v & 0x8000) ? -(v & 0x7FFF) : v;
}

bool TVnEventTask::SwitchOn() { return (Byte() & 0x80) == 0; }

// The tests run in a fixed order: quick load, escape, sub-tasks, abort, and only then a new
// instruction. Finished is set where the event ends by itself, and tells the destructor to take it
// out of the touch queue.
bool TVnEventTask::Run(int& ticks, bool& yield) {
  if (InputControl && InputControl->FunctionKeyPressed(fkey::kF7)) {
    yield = true;
    // A load clears the main stack and so deletes this task: nothing of it
    // may be touched afterwards.
    if (Game) Game->QuickLoad();
    return true;
  }
  // Tested before the sub-tasks, because Battle leaves a wait there that would otherwise run
  // first.
  if (Escaped) {
    Escaped = false;
    Finished = true;
    return false;
  }
  if (!SubTasks->Empty()) {
    SubTasks->Run(ticks, yield);
    // An aborted sub-task stack ends the event without setting Finished, so the destructor does
    // not remove it from the queue.
    return !SubTasks->Aborted;
  }
  // Reached only with no sub-task left, so the message pushed along with Abort is still shown to
  // its end.
  if (Abort) {
    Finished = true;
    return false;
  }
  const Handler handler = Handlers()[Byte()];
  if (!handler) throw std::runtime_error("無効な命令");
  return (this->*handler)(yield);
}

// The text is cut at the end of the data, but ScriptPos moves by the full length; if that leads
// past the end, the next Byte returns the page mark and the event ends.
bool TVnEventTask::Message(bool&) {
  const int length = Byte();
  const std::span<const std::uint8_t> data = GetScriptData(*Event);
  const std::size_t start = std::min(data.size(), static_cast<std::size_t>(ScriptPos));
  const std::size_t end = std::min(data.size(), start + static_cast<std::size_t>(length));
  ScriptPos += length;
  SubTasks->Push<TVnMessageTask>(std::string(data.begin() + static_cast<std::ptrdiff_t>(start),
                                             data.begin() + static_cast<std::ptrdiff_t>(end)),
                                 true, true, true);
  return true;
}

bool TVnEventTask::End(bool&) {
  Finished = true;
  return false;
}

// A Yes goes on with the next instruction, a No moves ScriptPos with SkipToElse. The window is
// shared with other questions, so Cancelable is set before each use.
bool TVnEventTask::Choice(bool&) {
  Windows().YesNoWindow.Cancelable = false;
  SubTasks->Push<TVnYesNoTask>(*this);
  return true;
}

bool TVnEventTask::Sound(bool&) {
  const int n = Byte();
  if (!SoundControl) return true;
  if (n <= kHighestTune) {
    SoundControl->PlayBgm(n);
  } else {
    SoundControl->PlaySe(n - kSoundEffectBase);
  }
  return true;
}

bool TVnEventTask::Member(bool& yield) {
  const int player = Byte();
  // Read before the range test, so that an unknown player number still uses up both operands.
  const bool join = SwitchOn();
  if (player < kPlayerCount) {
    if (join) {
      Party.AddMember(player);
    } else {
      Party.RemoveMember(player);
    }
  }
  yield = true;
  return true;
}

bool TVnEventTask::PoisonAll(bool&) {
  Party.PoisonAll();
  return true;
}

bool TVnEventTask::Effect(bool& yield) {
  const std::uint8_t effect = Byte();
  TVnDDPalette* palette = Palette0();
  if (effect == '0') {
    if (palette) palette->Flash(true);
  } else if (effect >= '1' && effect <= '6') {
    // '3' gives index 2, kModeRed. The mode is kept in Party too, so it is recorded even without a
    // palette.
    Party.PaletteMode = kEffectModes[static_cast<std::size_t>(effect - '1')];
    if (palette) {
      palette->SetMode(Party.PaletteMode);
      palette->ApplyMode();
    }
  } else if (effect == '7') {
    SubTasks->Push<TVnShakeTask>();
  } else if (effect == kWaitEffect) {
    Wait();
  } else if (effect == '9') {
    LeaveMap(yield);
  }
  return true;
}

void TVnEventTask::Wait() {
  // Waits written one after another make one wait.
  int count = 1;
  const std::span<const std::uint8_t> data = GetScriptData(*Event);
  const auto at = [&](std::int32_t i) { return data[static_cast<std::size_t>(i)]; };
  // Three waits in a row leave count at 3 and push one task of three times OneSecondMs. The size
  // test covers both bytes looked at.
  while (static_cast<std::size_t>(ScriptPos) + 1 < data.size() && at(ScriptPos) == OpByte(Opcode::Effect) &&
         at(ScriptPos + 1) == kWaitEffect) {
    ScriptPos += FixedLength(Opcode::Effect);
    ++count;
  }
  SubTasks->Push<TVnWaitTask>(count * GameSwitches.OneSecondMs);
}

void TVnEventTask::LeaveMap(bool& yield) {
  // The event is gone until its block is reset.
  HideMessage();
  // Only the event is switched off; its script goes on after the yield.
  Event->Active = false;
  yield = true;
}

bool TVnEventTask::Flag(bool&) {
  // Kept apart from the call below: as two arguments, the flag number and the switch byte could be
  // read in either order.
  const int flag = Byte();
  SetEventFlag(flag, SwitchOn());
  return true;
}

bool TVnEventTask::GoldChange(bool&) {
  Gold = LimitGold(Gold + Amount());
  return true;
}

bool TVnEventTask::HpChange(bool& yield) {
  const int amount = Amount();
  ForMembersFromLast([&](TVnPlayer& p) { p.SetHP(p.HP + amount); });
  // Checked once, after every member has changed.
  if (Game && Game->CheckPartyWiped()) yield = true;
  return true;
}

bool TVnEventTask::ItemChange(bool&) {
  const int item = Byte();
  const bool add = SwitchOn();
  if (item > kItemCount) return true;  // names no item
  if (!add) {
    Belongings.RemoveItem(item);
  } else if (!Belongings.AddItem(item)) {
    SubTasks->Push<TVnMessageTask>(Sjis("持物がいっぱいです。"), true, true, true);
    // The rest of the script is not run, so nothing that follows the gift happens without it.
    Abort = true;
  }
  return true;
}

bool TVnEventTask::Teleport(bool&) {
  const auto screen = static_cast<unsigned>(Word());
  const unsigned tile = Byte();
  HideMessage();
  // On the main stack, above this task, so the script waits until the teleport is over.
  Stack().Push<TVnTeleportTask>(screen, tile, *Event);
  return true;
}

bool TVnEventTask::MpChange(bool&) {
  const int amount = Amount();
  ForMembersFromLast([&](TVnPlayer& p) { p.SetMP(p.MP + amount); });
  return true;
}

bool TVnEventTask::Inn(bool&) {
  const int price = Word();
  if (price == 0) {
    RestParty();  // a free inn: no question, no night
    return true;
  }
  ShowInnQuestion(price);
  SubTasks->Push<TVnInnTask>(price);
  return true;
}

bool TVnEventTask::Paralyse(bool& yield) {
  Party.ParalyseFirstAble();
  if (Game && Game->CheckPartyWiped()) yield = true;
  return true;
}

// TVnEndTask never ends by itself, and its reset clears the main stack, so the script does not go
// on after this.
bool TVnEventTask::Ending(bool& yield) {
  if (SoundControl) {
    SoundControl->StopBgm();
    SoundControl->StopSe();
  }
  ShowEnding();
  Game->SetDisplayMode(kDisplayEnding);
  Stack().Push<TVnEndTask>();
  yield = true;
  return true;
}

void TVnEventTask::ShowEnding() {
  TVnDirectDraw& display = GraphicControl->Display();
  TVnDDSurface& back = *display.BackBuffer();
  // The last picture in a frame, faded out; then the closing picture on a
  // plain ground, the colours back at once.
  constexpr std::uint8_t kFrameColour = 25, kGroundColour = 24;
  back.BltFastAll(0, 0, *display.Primary(), false);
  // The bottom bar is 32 pixels high, the others 16 thick; the side bars stop at 16 and 368, where
  // the top and bottom ones begin.
  back.FillRect({0, 0, 640, 16}, kFrameColour);
  back.FillRect({0, 368, 640, 400}, kFrameColour);
  back.FillRect({0, 16, 16, 368}, kFrameColour);
  back.FillRect({624, 16, 640, 368}, kFrameColour);
  display.Flip();
  TVnDDPalette& palette = *display.Palette();
  palette.FadeOut();
  // Drawn while the colours are faded out; ApplyMode must stay last.
  back.FillRect({0, 0, 640, 400}, kGroundColour);
  GraphicControl->DrawFin();
  palette.ApplyMode();
}

bool TVnEventTask::Shop(bool&) {
  TVnShopGoods goods{};
  for (std::uint8_t& item : goods) item = Byte();
  SubTasks->Push<TVnShopMenuTask>(goods);
  return true;
}

bool TVnEventTask::ReturnPoint(bool&) {
  const auto screen = static_cast<unsigned>(Word());
  const unsigned tile = Byte();
  // PlaceLocation replaces the whole location, so the old facing is kept aside and put back.
  const std::uint8_t facing = ReturnLocation.Facing;
  ReturnLocation = PlaceLocation(screen, tile);
  ReturnLocation.Facing = facing;
  Party.ReturnPaletteMode = Party.PaletteMode;
  if (SoundControl) SoundControl->ReturnBgm = SoundControl->CurrentBgm;
  return true;
}

bool TVnEventTask::EventDirection(bool&) {
  const std::uint8_t c = Byte();
  // Hidden even when the character names no direction.
  HideMessage();
  if (!NamesDirection(c)) return true;
  if (IsTurn(c)) {
    Event->Location.Facing = static_cast<std::uint8_t>(DirectionOf(c));
    SubTasks->Push<TVnWaitTask>(GameSwitches.TurnWaitMs);
  } else {
    SubTasks->Push<TVnEventMoveTask>(*Event, DirectionOf(c));
  }
  return true;
}

bool TVnEventTask::HeroDirection(bool& yield) {
  const std::uint8_t c = Byte();
  HideMessage();
  if (!NamesDirection(c)) return true;
  if (IsTurn(c)) {
    HeroLocation.Facing = static_cast<std::uint8_t>(DirectionOf(c));
    SubTasks->Push<TVnWaitTask>(GameSwitches.TurnWaitMs);
  } else {
    // Unlike a turn, or a step of the event, a step of the hero yields at once.
    yield = true;
    SubTasks->Push<TVnHeroMoveTask>(DirectionOf(c));
  }
  return true;
}

bool TVnEventTask::Experience(bool&) {
  // An unsigned word, 0 to 65535: this instruction cannot take experience away.
  const int amount = Word();
  ForMembersFromLast([&](TVnPlayer& p) { p.SetExperience(p.Exp + amount); });
  return true;
}

bool TVnEventTask::Battle(bool&) {
  const int group = Byte();
  if (!GameSwitches.BattlesOn) return true;
  // The short wait follows the battle, which runs on top.
  SubTasks->Push<TVnWaitTask>(kBattleLeadInMs);
  Stack().Push<TVnBattleTask>(group, true);
  return true;
}

// Steps over whole instructions, so an operand that looks like an End is not counted. With
// Message, Choice, End, Message, End ahead, depth goes 1, 2, 1, 1, 0 and ScriptPos stops just past
// the second End.
void TVnEventTask::SkipToElse() {
  const std::span<const std::uint8_t> data = GetScriptData(*Event);
  int depth = 1;
  while (depth > 0) {
    if (ScriptPos < 0 || static_cast<std::size_t>(ScriptPos) >= data.size()) return;
    const std::uint8_t op = data[static_cast<std::size_t>(ScriptPos)];
    // The mark is left unread, so that the next Run fetches it and ends the event.
    if (op == kPageMark) return;
    const std::size_t nextAt = static_cast<std::size_t>(ScriptPos) + 1;
    const int length = InstructionLength(op, nextAt < data.size() ? data[nextAt] : 0);
    // A length of 0 still moves one byte, or the loop would never end.
    ScriptPos += length > 0 ? length : 1;
    if (op == OpByte(Opcode::Choice)) ++depth;
    if (op == OpByte(Opcode::End)) --depth;
  }
}

}  // namespace vn
