/*
 * Builds the parts a game runs on, opens a game folder, and moves the party between title, map and
 * return point. The timer drives FrameTick, and the work itself sits in tasks on taskStack_, which
 * opening, resetting and warping clear and refill. Those three share a pattern: empty the stack,
 * put the new state in place, start the clock, then queue the event under the hero. HeroLocation
 * is the common thread, as it decides which screen's events are activated, selected and queued.
 */
#include "player/game/rpg.h"

#include <algorithm>
#include <exception>

#include "player/common/helpers.h"
#include "player/display/ddpalette.h"
#include "player/display/directdraw.h"
#include "player/display/graphiccontrol.h"
#include "player/formats/errortext.h"
#include "player/formats/qfile.h"
#include "player/game/gamefoldercheck.h"
#include "player/game/gamestate.h"
#include "player/game/gamewindows.h"
#include "player/game/maptask.h"
#include "player/game/menu/graphicwindowcanvas.h"
#include "player/game/menu/messagetask.h"
#include "player/game/menu/windowcontrol.h"
#include "player/game/records/enemy.h"
#include "player/game/records/eventflags.h"
#include "player/game/records/item.h"
#include "player/game/records/magic.h"
#include "player/game/records/party.h"
#include "player/game/records/player.h"
#include "player/game/resettask.h"
#include "player/game/titletask.h"
#include "player/game/world/leftoverimages.h"
#include "player/game/maptask.h"
#include "player/game/world/position.h"
#include "player/game/world/worldmap.h"
#include "player/input/inputcontrol.h"
#include "player/music/music.h"
#include "player/platform/sjis.h"
#include "player/platform/timer.h"

namespace vn {

TVnRPG* Game = nullptr;

namespace {

// Offsets of the start data in Player.dat.
constexpr int kHeroScreen = 448, kHeroTile = 450, kStartGold = 451, kNewGameBgm = 453, kMembers = 454,
              kShipScreen = 458, kShipTile = 460, kShipGraphic = 461, kAirshipScreen = 462, kAirshipTile = 464,
              kAirshipGraphic = 465, kBattleBgm = 466, kWorldSize = 467, kShipBgm = 468, kAirshipBgm = 469;

// Reads two bytes, low byte first: a start gold of 232, 3 is 1000.
unsigned Word(const std::uint8_t* b, int offset) { return b[offset] | (b[offset + 1] << 8); }

// Turns the two file errors into a GameFolderError whose text names the file, so the player sees
// which file failed and how.
PlayerFileBytes ReadStartFile(const std::string& folder) {
  try {
    return ReadPlayerFile(folder);
  } catch (const TQFile::CantOpen&) {
    throw GameFolderError("ファイル " + PathToUtf8(folder) + "Player.dat を開けません");
  } catch (const TQFile::CantRead&) {
    throw GameFolderError("ファイル " + PathToUtf8(folder) + "Player.dat が短すぎます");
  }
}

}  // namespace

TVnRPG::TVnRPG(TVnGameHost host) : host_(std::move(host)) {
  eventBuffers_ = std::make_unique<TVnEventBuffers>();
  EncounterThreshold = Random(16) + 17;  // the game's first draw
  // The globals InputControl and GraphicControl are plain pointers, but this object owns them: the
  // destructor deletes both.
  InputControl = host_.MakeInput().release();
  GraphicControl = host_.MakeGraphics().release();
  // The callback looks up timer_ when it is called, so it can be set before the timer is made, but
  // must not fire until then.
  GraphicControl->OnRestartClock = [this] { timer_->RestartClock(); };
  GraphicControl->Display().Palette()->SetPartyModeSource([] { return Party.PaletteMode; });

  timer_ = std::make_unique<TVnTimer>(host_.App, host_.GameClock);
  timer_->SetFrameRate(0);
  // No frame runs until OpenGame has loaded a game and enables the timer.
  timer_->SetEnabled(false);
  timer_->OnTimer = [this](int ticks) {
    // An error of one frame is shown; the next frame runs as usual.
    try {
      FrameTick(ticks);
    } catch (...) {
      if (host_.ShowError) host_.ShowError(CurrentErrorText());
    }
  };
  timer_->OnActivate = [this] { TimerActivate(); };
  timer_->OnDeactivate = [this] { TimerDeactivate(); };
  taskStack_ = std::make_unique<TVnTaskStack>(*timer_);

  windowCanvas_ = std::make_unique<TVnGraphicWindowCanvas>(*GraphicControl);
  windowList_ = std::make_unique<TVnWindowControl>(*windowCanvas_, [this] { return DisplayMode; });
  windows_ = std::make_unique<TVnGameWindows>(*windowList_);
}

TVnRPG::~TVnRPG() {
  // The clock stops first; the tasks go before it, since a task's last work
  // may restart it.
  timer_->SetEnabled(false);
  taskStack_->Clear();
  // Taken down in the reverse of the order they were built, because each was given a reference to
  // the next: the windows use the list, the list the canvas, and the canvas GraphicControl.
  windows_.reset();
  windowList_.reset();
  windowCanvas_.reset();
  delete GraphicControl;
  GraphicControl = nullptr;
  delete InputControl;
  InputControl = nullptr;
  // The stack was built on a reference to the timer, so it must go first.
  taskStack_.reset();
  timer_.reset();
}

// Shared by OpenGame and ResetGame, so a game starts the same way after either. start must point
// to the whole of Player.dat, as the offsets reach up to 469. Character values, event flags and
// belongings are left to the callers.
void TVnRPG::SetUpStartState(const std::uint8_t* start) {
  Party.SetMembers(std::span<const std::uint8_t, kPartySize>(start + kMembers, kPartySize));
  Party.ShipGraphic = start[kShipGraphic];
  Party.AirshipGraphic = start[kAirshipGraphic];
  Party.SetTravelMode(kOnFoot);
  Party.PaletteMode = kModeNormal;
  Party.ReturnPaletteMode = kModeNormal;
  Gold = static_cast<int>(Word(start, kStartGold));
  HeroLocation = PlaceLocation(Word(start, kHeroScreen), start[kHeroTile]);
  ShipLocation = PlaceLocation(Word(start, kShipScreen), start[kShipTile]);
  AirshipLocation = PlaceLocation(Word(start, kAirshipScreen), start[kAirshipTile]);
  ReturnLocation = PlaceLocation(0, 0);
}

void TVnRPG::OpenGame(const std::string& folderName) {
  const std::string folder = AddTrailingBackslash(folderName);
  // Comes before any change to the running game, so a folder that fails this check leaves it as it
  // was.
  TVnCheckedGameFolder checked = CheckGameFolder(folder, folder != GraphicControl->LoadedFolder());
  // Points into checked, which lives until the end of the function; the later swap exchanges only
  // its Events.
  const std::uint8_t* start = checked.PlayerFile.data();

  Folder = folder;
  // Drops the closing separator, then keeps what follows the last slash: /games/Quest/ gives Quest
  // for the caption.
  const std::string path = Folder.substr(0, Folder.size() - 1);
  const std::size_t cut = path.find_last_of('/');
  const std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
  if (host_.SetCaption) host_.SetCaption(name + " - " + host_.Caption);
  taskStack_->Clear();
  // The game opened before goes with its tasks; what runs on across games
  // (sessionstate.h) stays.
  ResetOpenedGameState();
  ApplyOptions();
  LoadMapFiles(Folder, WorldMap);
  LoadMagicFile(Folder);
  LoadItemFile(Folder);
  LoadEnemyFile(Folder);
  LoadEnemyMap(Folder);
  windowList_->HideAll();
  LoadPlayerRecords(checked.PlayerFile);
  SetUpStartState(start);
  SetWorldSize(start[kWorldSize]);
  GraphicControl->LoadGraphics(Folder);
  if (SoundControl) {
    SoundControl->SetFolder(Folder);
    SoundControl->StopBgm();
  }
  eventBuffers_.swap(checked.Events);  // the previous game's events go with `checked`
  // Needs both the new event buffers and the HeroLocation that SetUpStartState has set.
  SelectPages(ScreenEventList(*eventBuffers_, HeroLocation));
  timer_->SetEnabled(true);
  if (SoundControl) {
    SoundControl->SetSoundSystem(true);
    SoundControl->NewGameBgm = start[kNewGameBgm];
    SoundControl->BattleBgm = start[kBattleBgm];
    SoundControl->ShipBgm = start[kShipBgm];
    SoundControl->AirshipBgm = start[kAirshipBgm];
    SoundControl->ReturnBgm = 1;
  }
  QueueEventUnderHero();
  TVnDDPalette& palette = *GraphicControl->Display().Palette();
  // While the game colours shown are all black (the program's first game),
  // a fade-out would only hold back the title by a third of a second.
  const auto shown = palette.GetAllEntries().begin() + kFirstGameColour;
  if (std::any_of(shown, shown + kGameColourCount, [](const PaletteEntry& e) { return e.red || e.green || e.blue; })) {
    palette.FadeOut();
  }
  palette.SetMode(kModeNormal);
  SetDisplayMode(kDisplayTitle);
  taskStack_->Push<TVnTitleTask>();
}

// Returns to the title without reading the maps, graphics or tables again: only Player.dat is read
// afresh, for the start places, gold and party, while the characters fall back on the start values
// they already hold.
void TVnRPG::ResetGame() {
  // Read before anything is torn down: a folder that lost its player file
  // keeps the game as it is.
  const PlayerFileBytes file = ReadStartFile(Folder);
  timer_->SetEnabled(false);
  // Deletes the TVnResetTask that may have called this, so the code below relies on the game
  // object and globals alone.
  taskStack_->Clear();
  if (SoundControl) SoundControl->StopAll();
  GarbageList.Clear();
  ClearEventFlags();
  Belongings.ClearBelongings();
  for (TVnPlayer& player : Players) player.ResetToStart();
  SetUpStartState(file.data());
  // Every block is reset here, not just the hero's, since the party may have changed events
  // anywhere.
  for (TVnEventBuffer& buffer : *eventBuffers_) ResetEventPages(buffer);
  SelectPages(ScreenEventList(*eventBuffers_, HeroLocation));
  timer_->SetEnabled(true);
  if (SoundControl) SoundControl->ReturnBgm = 1;
  QueueEventUnderHero();
  TVnDDPalette& palette = *GraphicControl->Display().Palette();
  palette.SetMode(kModeNormal);
  palette.FadeOut();
  SetDisplayMode(kDisplayTitle);
  taskStack_->Push<TVnTitleTask>();
}

void TVnRPG::SetDisplayMode(TVnDisplayMode mode) {
  DisplayMode = mode;
  GraphicControl->SelectPalette(mode);
}

// Expects HeroLocation to hold the new place already. The work grows with the distance moved: a
// step within the screen only queues the event under the hero, a new screen also drops the old
// queue and garbage and activates its events, and a new block first has its event pages reset.
void TVnRPG::AfterScreenChange(const TVnLocation& oldLocation) {
  if (BlockOf(HeroLocation) != BlockOf(oldLocation)) {
    ResetEventPages((*eventBuffers_)[static_cast<std::size_t>(BlockOf(HeroLocation))]);
  }
  const bool newScreen = !SameScreen(HeroLocation, oldLocation);
  if (newScreen) {
    TouchEventQueue.Clear();
    GarbageList.Clear();
    ActivateAll(ScreenEventList(*eventBuffers_, HeroLocation));
  }
  // Standing still queues nothing, so an event is not touched again while the hero stays on it.
  if (newScreen || !SamePlace(HeroLocation, oldLocation)) QueueEventUnderHero();
}

// Clears the queue first, so at most the one event at the hero's place is waiting afterwards. The
// queue is handed an address inside eventBuffers_; OpenGame therefore calls this after the swap,
// while the old buffers still exist.
void TVnRPG::QueueEventUnderHero() {
  TouchEventQueue.Clear();
  TVnEventList& list = ScreenEventList(*eventBuffers_, HeroLocation);
  const int i = FindEventAt(list, HeroLocation);
  if (i >= 0) TouchEventQueue.AddTouched(&list[i]);
}

bool TVnRPG::CheckPartyWiped() {
  if (!Party.IsPartyWiped()) return false;
  taskStack_->Push<TVnResetTask>();
  // Pushed last and so on top: the message runs to its end before the reset task below it gets its
  // turn.
  taskStack_->Push<TVnMessageTask>(Sjis("全滅してしまった‥‥"), true, true, true);
  return true;
}

// The lambda captures by reference, which holds because RestartOnMap calls it before returning.
void TVnRPG::WarpToReturnPoint(bool resetBlock) {
  RestartOnMap(SoundControl ? SoundControl->ReturnBgm : 0, [&] {
    const std::uint8_t facing = HeroLocation.Facing;
    // Rebuilt from screen and tile numbers alone, so the facing is saved before and put back
    // after.
    HeroLocation = PlaceLocation(ScreenNumber(ReturnLocation), TileNumber(ReturnLocation));
    HeroLocation.Facing = facing;
    Party.PaletteMode = Party.ReturnPaletteMode;
    if (resetBlock) ResetEventPages((*eventBuffers_)[static_cast<std::size_t>(BlockOf(HeroLocation))]);
    TouchEventQueue.Clear();
    GarbageList.Clear();
    TVnEventList& list = ScreenEventList(*eventBuffers_, HeroLocation);
    ActivateAll(list);
    SelectPages(list);
  });
}

// Replaces all tasks with a fresh map task. placeParty runs with the clock stopped and after the
// old tasks are deleted, so it must not use anything a task owned. It has to set HeroLocation and
// Party.PaletteMode, which the lines after it read.
void TVnRPG::RestartOnMap(int tune, const std::function<void()>& placeParty) {
  TVnDDPalette& palette = *GraphicControl->Display().Palette();
  palette.FadeOut();
  FadeInPending = true;
  GarbageList.Clear();
  timer_->SetEnabled(false);
  taskStack_->Clear();
  taskStack_->Push<TVnMapTask>();
  placeParty();
  timer_->SetEnabled(true);
  if (SoundControl) SoundControl->PlayBgm(tune);
  QueueEventUnderHero();
  palette.SetMode(Party.PaletteMode);
  // Set directly rather than through SetDisplayMode, as the palette mode has just been chosen from
  // the party's.
  DisplayMode = kDisplayMap;
}

void TVnRPG::TimerDeactivate() {
  if (!SoundControl) return;
  // Remembered so that TimerActivate resumes a tune only if one was on, and silence stays silence.
  BgmWasOn = SoundControl->BgmOn;
  SoundControl->StopBgm();
}

void TVnRPG::TimerActivate() {
  if (SoundControl && BgmWasOn) SoundControl->ResumeBgm();
}

// Marks each tile the party cannot enter with its present way of travel. The terrain gives a first
// answer, which the active events on the screen then change.
void TVnRPG::DrawPassability() {
  const int screen = HeroLocation.ScreenIndex();
  const int travel = Party.TravelMode;
  std::array<std::array<bool, 20>, 12> passable{};
  for (int r = 0; r < 12; ++r) {
    for (int c = 0; c < 20; ++c) {
      const int terrain = GetTileAttribute(WorldMap, screen, c, r);
      // The airship passes over any terrain, walking needs land and the ship needs water; other
      // terrain is open to the airship alone.
      passable[r][c] = travel == kByAirship || (travel == kOnFoot && terrain == kLand) ||
                       (travel == kByShip && terrain == kWater);
    }
  }
  const TVnEventList& list = ScreenEventList(*eventBuffers_, HeroLocation);
  // Runs from the last event to the first, so where several share a tile the one with the lowest
  // index has the final say.
  for (int i = list.Count() - 1; i >= 0; --i) {
    const TVnEvent& e = list[i];
    if (!e.Active) continue;
    const int c = e.Location.TileX, r = e.Location.TileY;
    if (c < 0 || c >= 20 || r < 0 || r >= 12) continue;
    const int g = e.Page().Graphic();
    bool& p = passable[r][c];
    // Graphics 58 to 61 ask for key items 0 to 3: graphic 60 blocks unless item 2 is held. With
    // the item, the terrain's answer stands.
    if (g >= 58 && g <= 61) {
      if (!Belongings.HasKeyItem(g - 58)) p = false;
    } else if (g < 64) {
      p = false;
    } else if (g == kNoGraphic) {
      // invisible: unchanged
    } else if (e.Page().Move() != 0) {
      p = false;
    } else {
      // A motionless object from 64 up brings its own terrain and can open a tile as well as close
      // it: a land pattern on water lets walkers through but stops the ship. An attribute not
      // listed changes nothing.
      const int terrain = PatternAttribute(ObjectPatternTable[static_cast<std::size_t>(g - 64)]);
      if (terrain == kLand) p = travel != kByShip;
      else if (terrain == kWater) p = travel != kOnFoot;
      else if (terrain == kAirshipOnly) p = travel == kByAirship;
    }
  }
  for (int r = 0; r < 12; ++r) {
    for (int c = 0; c < 20; ++c) {
      // Tiles are 32 pixels wide and high, and the mark sits 8 pixels in: column 3, row 2 is drawn
      // at 104, 72.
      if (!passable[r][c]) GraphicControl->DrawCursor(32 * c + 8, 32 * r + 8, 0);
    }
  }
}

}  // namespace vn
