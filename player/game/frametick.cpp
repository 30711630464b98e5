// The per-frame function of the game object and the settings it applies.
#include <cstdio>
#include <exception>

#include "player/display/ddpalette.h"
#include "player/display/directdraw.h"
#include "player/display/graphiccontrol.h"
#include "player/display/snapshot.h"
#include "player/game/gameswitches.h"
#include "player/game/menu/hintline.h"
#include "player/game/menu/windowcontrol.h"
#include "player/game/records/enemy.h"
#include "player/game/records/party.h"
#include "player/game/rpg.h"
#include "player/game/world/leftoverimages.h"
#include "player/game/world/locationsprites.h"
#include "player/game/world/position.h"
#include "player/game/world/worldmap.h"
#include "player/input/inputcontrol.h"
#include "player/music/music.h"
#include "player/platform/gamefile.h"
#include "player/platform/gamefolder.h"
#include "player/platform/timer.h"
#include "player/platform/wholefile.h"
#include "player/settings/option.h"

namespace vn {

namespace {

constexpr std::uint8_t kBackground = 24;  // game colour 14
constexpr std::uint8_t kSystemBlack = 0;
constexpr TRect kGameArea{0, 0, 640, 400};
constexpr TRect kHintBand{0, 400, 640, 480};

}  // namespace

// Loads the settings, or starts from the defaults of TVnOption when there is no file, and copies
// each value to the object that uses it. InputControl, GraphicControl and the timer must exist
// already; SoundControl may be null.
void TVnRPG::ApplyOptions() {
  const std::string path = ChooseSettingsFile(Folder, host_.ProgramFolder);
  // Comes before the loop further down, which overwrites just the buttons the settings list; the
  // others keep these defaults.
  InputControl->DefaultButtonMap();
  TVnOption option;
  if (IsRegularFile(path)) {
    option.LoadFromIni(path);
  } else {
    // Writing the defaults beside the program never stops a game from opening.
    try {
      option.SaveToIni(path);
    } catch (const FileWriteError& e) {
      std::fprintf(stderr, "varnelwin: the default settings were not written: %s\n", e.what());
    }
  }
  TVnDirectDraw& display = GraphicControl->Display();
  display.FullGlyphFont().SetFont(option.FontName, option.FontBold);
  display.HalfGlyphFont().SetFont(option.HalfFontName, option.HalfFontBold);
  GraphicControl->TurnEvents = option.TurnEventsOption;
  GraphicControl->SnapshotWithHint = option.SnapshotHintOption;
  display.Palette()->SetMagicEffectBug(option.NoMagicScreenEffectOption);
  GameSwitches.DrawEventsWhileScrolling = option.ScrollEventsOption;
  GameSwitches.ContinueAutoBattle = option.ContinueAutoBattleOption;
  GameSwitches.DiscardUnsellable = option.DiscardUnsellableOption;
  GameSwitches.VehicleCommandMode = option.VehicleCommandOption;
  // The setting is stored the other way round: skipping battles on means BattlesOn false.
  GameSwitches.BattlesOn = !option.SkipBattlesOption;
  for (std::size_t i = 0; i < option.JoystickButtons.size(); ++i) InputControl->ButtonMap[i] = option.JoystickButtons[i];
  if (SoundControl) {
    SoundControl->SetBgmOn(option.BgmOption);
    SoundControl->SoundOn = option.SoundOption;
    SoundControl->SetBgmVolume(option.BgmVolume);
    SoundControl->SetSeVolume(option.SoundVolume);
  }
  // Recorded outside the sound test, so the wish for music is kept even without a sound object.
  BgmWasOn = option.BgmOption;
  GameSwitches.LeftoverImagesEnabled = option.LeftoverImagesOption;
  timer_->SetFrameRate(option.FrameRateOption);
  timer_->Speed = option.MoveSpeedOption;
  GameSwitches.HintOn = option.HintOption;
  GameSwitches.InnCure = option.InnCureOption;
  GameSwitches.OneSecondMs = option.OneSecondOption;
  GameSwitches.TurnWaitMs = option.TurnWaitOption;
  GameSwitches.CounterWhenDisabled = option.CounterWhenDisabledOption;
}

void TVnRPG::RunDialogKey(bool options) {
  TVnDirectDraw& display = GraphicControl->Display();
  // Copying the visible picture to the back buffer first makes both surfaces alike, so the flip to
  // the GDI surface does not change what is seen behind the dialog.
  display.BackBuffer()->BltFastAll(0, 0, *display.Primary(), false);
  display.FlipToGDISurface();
  // No frame runs while a dialog is open; the clock starts afresh afterwards.
  timer_->SetEnabled(false);
  // The destructor restarts the timer on each way out: a cancelled choice, a refused folder, a
  // finished dialog or an exception.
  struct Restart {
    TVnTimer& timer;
    ~Restart() { timer.SetEnabled(true); }
  } restart{*timer_};
  if (!options) {
    const std::optional<std::string> chosen = host_.ChooseGameFile(display.DialogBackground());
    if (!chosen) return;
    const std::string folder = FolderOfFile(*chosen);
    // The chosen folder passes the same test as one named at start-up.
    if (!IsGameFolder(folder, [this](std::string_view message) {
          if (host_.ShowError) host_.ShowError(message);
        })) {
      return;
    }
    OpenGame(folder);
    return;
  }
  GlyphFont& full = display.FullGlyphFont();
  GlyphFont& half = display.HalfGlyphFont();
  // Copies, not references, since the dialog may change the fonts and the old values are compared
  // afterwards.
  const std::string fullName = full.Name(), halfName = half.Name();
  const bool fullBold = full.Bold(), halfBold = half.Bold();
  host_.ShowOptions(display.DialogBackground());
  // The glyph cache is rebuilt only if a name or a weight differs, so closing the dialog with the
  // fonts untouched costs nothing.
  if (full.Name() != fullName || half.Name() != halfName || full.Bold() != fullBold || half.Bold() != halfBold) {
    display.BuildGlyphCache(Folder);
  }
}

// Runs one frame in a fixed order: input, dialog keys, toggles, tasks, picture, hint, snapshot,
// flip. The tasks go before the drawing, so the picture shows the state they have just left.
void TVnRPG::FrameTick(int ticks) {
  TVnDirectDraw& display = GraphicControl->Display();
  // Leaves before the input is read and the tasks run, so the game stands still while nothing can
  // be drawn.
  if (!display.CanDraw()) return;
  // Must precede the key tests below, which read the state it refreshes.
  InputControl->UpdateInput();
  // Each dialog key ends its frame; a key whose dialog the program lacks does nothing.
  if (InputControl->FunctionKeyPressed(fkey::kF4) && host_.ChooseGameFile) {
    RunDialogKey(false);
    return;
  }
  if (InputControl->FunctionKeyPressed(fkey::kF10) && host_.ShowOptions) {
    RunDialogKey(true);
    return;
  }
  if (InputControl->FunctionKeyPressed(fkey::kF2) && SoundControl) {
    SoundControl->SetBgmOn(!SoundControl->BgmOn);
    HintLine.ShowBgmToggle(SoundControl->BgmOn, host_.GameClock.Now());
  }
  if (InputControl->FunctionKeyPressed(fkey::kF3) && SoundControl) {
    SoundControl->SoundOn = !SoundControl->SoundOn;
    HintLine.ShowSoundToggle(SoundControl->SoundOn, host_.GameClock.Now());
  }
  // These two toggles work on the map alone; in the other modes the buttons change nothing here.
  if (DisplayMode == kDisplayMap) {
    if (InputControl->Newly[kButtons] & kButtonControl) GraphicControl->ShowMarkers = !GraphicControl->ShowMarkers;
    if (InputControl->Newly[kButtons] & kButtonTab) ShowPassability = !ShowPassability;
  }
  if (InputControl->FunctionKeyPressed(fkey::kF9)) ResetGame();

  // Remembered before the tasks run, to tell a fade-in requested in this frame from one already
  // waiting.
  const bool fadeWasPending = FadeInPending;
  taskStack_->Run(ticks);
  // A fade-in that has just been requested ends the frame undrawn. In the next frame the flag is
  // already set, so the tasks run once more and DrawFrame then shows the map and fades it in. A
  // task may also have ended the program.
  if ((!fadeWasPending && FadeInPending) || host_.App.Terminated()) return;

  DrawFrame();
  HintLine.DrawHint(host_.GameClock.Now(), DisplayMode, GameSwitches.HintOn);
  // Taken after the hint and before the flip, while the back buffer holds the finished picture.
  if (InputControl->FunctionKeyPressed(fkey::kF8)) {
    SaveSnapshot(*display.BackBuffer(), display.Palette()->GetAllEntries(), GraphicControl->SnapshotWithHint,
                 host_.ProgramFolder);
  }
  display.Flip();
}

void TVnRPG::DrawFrame() {
  TVnDirectDraw& display = GraphicControl->Display();
  TVnDDSurface& back = *display.BackBuffer();
  // The modes without a case of their own, the title and quitting, leave the back buffer as it is.
  switch (DisplayMode) {
    case kDisplayTitleMenu:
      back.FillRect(kGameArea, kBackground);
      windowList_->DrawAll();
      back.MaskViewBorders();
      break;
    case kDisplayMap: {
      // Drawn from back to front: map, events, leftover images, parked vehicles, hero, markings,
      // windows. A later layer covers an earlier one.
      DrawMapScreen(WorldMap, *GraphicControl);
      DrawEvents(ScreenEventList(EventBuffers(), HeroLocation), *GraphicControl);
      GarbageList.Draw(*GraphicControl, GameSwitches.LeftoverImagesEnabled);
      // A ship is left out while the party sails it, and also when the airship is on the same
      // place.
      if (Party.TravelMode != kByShip && SameScreen(ShipLocation, HeroLocation) &&
          !SamePlace(AirshipLocation, ShipLocation)) {
        DrawEventGraphicAt(*GraphicControl, ShipLocation, Party.ShipGraphic, false, true);
      }
      if (Party.TravelMode != kByAirship && SameScreen(AirshipLocation, HeroLocation)) {
        DrawEventGraphicAt(*GraphicControl, AirshipLocation, Party.AirshipGraphic, false, true);
      }
      DrawCharacterAt(*GraphicControl, HeroLocation, Party.LeaderGraphic, true);
      if (ShowPassability) DrawPassability();
      windowList_->DrawAll();
      back.MaskViewBorders();
      if (FadeInPending) {
        // FrameTick flips again after this case. Without the copy that second flip would bring
        // back the picture from before the fade, so both surfaces are made alike first.
        display.Flip();
        display.BackBuffer()->BltFastAll(0, 0, *display.Primary(), false);
        GraphicControl->FadeInAndRestartClock();
        // Cleared once the fade is done, so the following frames are drawn without it.
        FadeInPending = false;
      }
      break;
    }
    case kDisplayCommandMenu:
    case kDisplayBattle:
      back.FillRect(kGameArea, kBackground);
      // Clears the strip below the game area as well, before the hint is drawn over it.
      back.FillRect(kHintBand, kSystemBlack);
      // The command menu shares this case, so the mode is tested again to keep enemies off its
      // screen.
      if (DisplayMode == kDisplayBattle && EnemyGroup) EnemyGroup->DrawEnemies();
      windowList_->DrawAll();
      break;
    case kDisplayEnding:
      back.FillRect(kGameArea, kBackground);
      GraphicControl->DrawFin();
      break;
    default:
      break;
  }
}

}  // namespace vn
