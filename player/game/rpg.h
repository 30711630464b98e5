// The game object: it owns the open game folder, the event files, the frame
// clock, the main task stack and the windows, creates the input state and the
// picture owner, opens game folders, resets to the title, applies the
// settings, and runs one frame at every firing of the clock.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "player/game/displaymode.h"
#include "player/game/task.h"
#include "player/game/world/event.h"
#include "player/platform/application.h"
#include "player/platform/clock.h"

namespace vn {

class TVnGraphicControl;
class TVnInputControl;
class TVnWindowControl;
class TVnWindowCanvas;
class TVnGameWindows;
class TVnTimer;
struct TVnLocation;
struct TVnCheckedGameFolder;

// What the program around the game gives it.
struct TVnGameHost {
  TVnGameHost(Application& app, Clock& clock) : App(app), GameClock(clock) {}

  Application& App;
  Clock& GameClock;
  // The picture owner (which makes the display) and the input state.
  std::function<std::unique_ptr<TVnGraphicControl>()> MakeGraphics;
  std::function<std::unique_ptr<TVnInputControl>()> MakeInput;
  // Where VarnelWin.ini beside the program lives (with '/').
  std::string ProgramFolder;
  // The main form's caption: read when the game is made, set on every open.
  std::string Caption;
  std::function<void(const std::string& caption)> SetCaption;
  // F4: the open dialog drawn over `background`; the chosen file or nothing.
  std::function<std::optional<std::string>(std::function<void(SDL_Renderer*)> background)> ChooseGameFile;
  // F10: the options dialog over `background`.
  std::function<void(std::function<void(SDL_Renderer*)> background)> ShowOptions;
  // Shows an error (UTF-8) and returns; the game goes on.
  std::function<void(std::string_view message)> ShowError;
};

class TVnRPG {
 public:
  explicit TVnRPG(TVnGameHost host);
  ~TVnRPG();
  TVnRPG(const TVnRPG&) = delete;
  TVnRPG& operator=(const TVnRPG&) = delete;

  // Opens a game folder and starts at the title. Every file is read and
  // checked first: a folder that cannot be opened throws GameFolderError and
  // leaves the running game as it was.
  void OpenGame(const std::string& folder);
  // Back to the title with the start state of the open folder.
  void ResetGame();
  void SetDisplayMode(TVnDisplayMode mode);
  void AfterScreenChange(const TVnLocation& oldLocation);
  void QueueEventUnderHero();
  bool CheckPartyWiped();
  void WarpToReturnPoint(bool resetBlock);
  void ApplyOptions();
  // Writes the running game as a saved game (safely: the old file stays whole
  // when writing fails, which throws FileWriteError).
  void SaveGame(const std::string& path);
  // Rebuilds the game from a saved game and goes on on the map with a fresh
  // map task as the only task of the main stack (the calling task is deleted:
  // return at once). A missing file changes nothing; a short or unreadable one
  // is reported through the host and changes nothing either. True when loaded.
  bool LoadGame(const std::string& path);
  // F5 and F7: the quick save, tmp.dat in the game folder. QuickLoad deletes
  // the calling task like LoadGame when there is a quick save to load.
  void QuickSave();
  bool QuickLoad();
  void DrawPassability();
  void TimerActivate();
  void TimerDeactivate();
  // One frame: input, function keys, the main stack, drawing, flip.
  void FrameTick(int ticks);

  TVnGameHost& Host() { return host_; }
  TVnTimer& Timer() { return *timer_; }
  TVnTaskStack& TaskStack() { return *taskStack_; }
  TVnWindowControl& WindowList() { return *windowList_; }
  TVnEventBuffers& EventBuffers() { return *eventBuffers_; }

  std::string Folder;
  TVnDisplayMode DisplayMode = kDisplayTitle;
  bool FadeInPending = false;
  int StepCount = 0;
  int EncounterThreshold = 0;
  bool BgmWasOn = true;
  bool ShowPassability = false;

 private:
  void SetUpStartState(const std::uint8_t* start);
  // Fades out and leaves every task of the main stack for a fresh map task;
  // with the clock stopped, `placeParty` sets the party down; then the map
  // goes on there with `tune` and the party's palette mode.
  void RestartOnMap(int tune, const std::function<void()>& placeParty);
  void RunDialogKey(bool options);
  void DrawFrame();

  TVnGameHost host_;
  std::unique_ptr<TVnEventBuffers> eventBuffers_;
  std::unique_ptr<TVnTimer> timer_;
  std::unique_ptr<TVnTaskStack> taskStack_;
  std::unique_ptr<TVnWindowCanvas> windowCanvas_;
  std::unique_ptr<TVnWindowControl> windowList_;
  std::unique_ptr<TVnGameWindows> windows_;
};

// The one game object while the main form lives; null before and after.
extern TVnRPG* Game;

}  // namespace vn
