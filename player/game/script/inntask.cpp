/*
 * Asks whether the party stays at an inn and carries out the answer. The caller shows the price
 * with ShowInnQuestion and then pushes TVnInnTask, whose Run only collects the choice; the
 * destructor acts on it, through Stay when the gold is enough. A free inn calls RestParty
 * directly.
 */
#include "player/game/script/inntask.h"

#include <string>

#include "player/display/characterscreen.h"
#include "player/display/ddpalette.h"
#include "player/display/directdraw.h"
#include "player/display/graphiccontrol.h"
#include "player/game/gameswitches.h"
#include "player/game/gamewindows.h"
#include "player/game/menu/messagetask.h"
#include "player/game/records/party.h"
#include "player/game/records/player.h"
#include "player/music/music.h"
#include "player/platform/sjis.h"

namespace vn {

namespace {

constexpr int kFull = 9999;  // HP and MP clamp to each member's maximum
constexpr std::uint32_t kStayMs = 3600;
constexpr int kYesLine = 0;

}  // namespace

void RestParty() {
  for (int i = Party.MemberCount() - 1; i >= 0; --i) {
    const int p = Party.Members[static_cast<std::size_t>(i)];
    if (p < 0 || p >= kPlayerCount) continue;
    TVnPlayer& player = Players[static_cast<std::size_t>(p)];
    player.SetHP(kFull);
    player.SetMP(kFull);
    if (GameSwitches.InnCure) {
      player.Paralysed = false;
      player.SetPoisoned(false);
    }
  }
}

void ShowInnQuestion(int price) {
  Windows().MessageWindow.SetArea(16, 3, 64, 18);
  Windows().MessageWindow.SetVisible(true);
  Windows().MessageWindow.SetText(Sjis("\n宿泊料金は" + std::to_string(price) + " です。泊まりますか？"));
}

TVnInnTask::TVnInnTask(TVnTaskStack& stack, int price) : TVnSelectTask(stack, Windows().YesNoWindow), Price(price) {
  Windows().YesNoWindow.Cancelable = false;
}

bool TVnInnTask::Run(int& ticks, bool& yield) {
  // The Run that gets the answer hides both windows, and the one after it ends the task.
  if (Closing == 1) return false;
  const bool going = TVnSelectTask::Run(ticks, yield);
  if (!Decided) return going;
  Closing = 1;
  Windows().YesNoWindow.SetVisible(false);
  Windows().MessageWindow.SetVisible(false);
  return true;
}

TVnInnTask::~TVnInnTask() {
  // Ended without an answer (ストップ, a load, the title), the question must
  // not stay on the next screen.
  if (!WindowsExist()) return;
  Windows().YesNoWindow.SetVisible(false);
  if (!Decided || Windows().YesNoWindow.Cursor != kYesLine) return;
  // A price equal to the gold can be paid.
  if (Price > Gold) {
    Stack().Push<TVnMessageTask>(Sjis("お金が足りません。"), true, true, true);
    return;
  }
  Stay();
}

void TVnInnTask::Stay() {
  TVnDirectDraw& display = GraphicControl->Display();
  Clock& clock = display.GetClock();
  // Taken before the fade: if that lasts 600 ms, 3000 of the 3600 are left to wait.
  const std::uint32_t start = clock.Now();
  // Saved before the inn's tune starts and put back once the previous one plays again.
  const bool playing = SoundControl && SoundControl->BgmPlaying;
  if (SoundControl) SoundControl->PlayInnBgm();
  display.Palette()->FadeOut();
  RestParty();
  // The fade-out is part of the night.
  WaitSince(clock, start, kStayMs);
  GraphicControl->FadeInAndRestartClock();
  if (SoundControl) {
    SoundControl->PlayPreviousBgm();
    SoundControl->BgmPlaying = playing;
  }
  // The destructor has checked that Gold covers Price, so this does not fall below zero.
  Gold = LimitGold(Gold - Price);
}

}  // namespace vn
