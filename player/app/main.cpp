// Entry point: checks the display, finds the game folder, makes the main form
// and runs the application until it ends.
#include <malloc.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "player/app/mainform.h"
#include "player/app/startup.h"
#include "player/display/graphiccontrol.h"
#include "player/formats/errortext.h"
#include "player/game/gamefoldercheck.h"
#include "player/game/rpg.h"
#include "player/input/inputcontrol.h"
#include "player/music/music.h"
#include "player/music/sonnik.h"
#include "player/platform/application.h"
#include "player/platform/clock.h"
#include "player/platform/imguisession.h"
#include "player/platform/messagebox.h"
#include "player/platform/opendialog.h"
#include "player/platform/programfolder.h"
#include "player/platform/sdlwindow.h"
#include "player/platform/sessionbus.h"
#include "player/platform/wholefile.h"
#include "player/settings/configdialog.h"

namespace {

using namespace vn;

// The game object of the main form: made at its first activation, which opens
// the game folder, and deleted with the form.
// `chosenInDialog`: the folder came from the open dialog at start-up.
void StartGame(TMainForm& form, Clock& clock, const std::string& programFolder, bool chosenInDialog) {
  Application& app = form.App();
  TVnGameHost host(app, clock);
  host.MakeGraphics = [&form, &clock] { return std::make_unique<TVnGraphicControl>(form, clock); };
  host.MakeInput = [chosenInDialog] {
    auto input = std::make_unique<TVnInputControl>();
    // The key that chose the folder is no press on the title.
    if (chosenInDialog) input->LeaveOutHeldKeys();
    return input;
  };
  host.ProgramFolder = programFolder;
  host.Caption = form.Caption();
  host.SetCaption = [&form](const std::string& caption) { form.SetCaption(caption); };
  host.ChooseGameFile = [&form, &app](std::function<void(SDL_Renderer*)> background) {
    return RunOpenDialog(form.Window(), app, Game ? Game->Folder : std::string(), std::move(background));
  };
  host.ShowError = ShowMessage;
  host.ShowOptions = [&form, &app, programFolder](std::function<void(SDL_Renderer*)> background) {
    ConfigDialogTarget target{Game ? Game->Folder : std::string(), programFolder, [] {
                                if (Game) Game->ApplyOptions();
                              }};
    ShowConfigDialog(form.Window(), app, std::move(target), std::move(background));
  };
  Game = new TVnRPG(std::move(host));
  try {
    Game->OpenGame(form.GameFolder);
  } catch (...) {
    // The program stays usable: the clock runs, and F4 opens another folder.
    ShowMessage(CurrentErrorText());
    Game->Timer().SetEnabled(true);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // A file-size limit makes a save fail like a full disk, never end the game.
  LetWritesFailAtFileSizeLimit();
  // Surfaces, pictures and files being read come and go in blocks of hundreds
  // of kilobytes: each goes back to the system when freed instead of leaving a
  // hole in the heap (left to itself the allocator raises this bound as such
  // blocks are freed).
  mallopt(M_MMAP_THRESHOLD, 64 * 1024);
  // SDL starts alone: it may fork (libdbus starting a session bus), and a
  // child forked while another thread holds the allocator's lock hangs.
  // Fontconfig starts at the first font lookup, on this thread.
  DisableUnreachableSessionBus();
  SdlSession sdl;
  if (!sdl.Ok() || !CheckDisplay()) {
    ShowMessage("本ソフトの動作にはDirectX5.0以上が必要です。");
    std::fprintf(stderr, "varnelwin: no display: %s\n", SDL_GetError());
    return 1;
  }
  // Dialogs take 決定 and キャンセル from the game's joystick map while it exists.
  SetDialogJoystickButtonsSource([] {
    return InputControl ? DialogJoystickButtons{InputControl->ButtonMap[0], InputControl->ButtonMap[1]}
                        : DialogJoystickButtons{};
  });
  try {
    FolderSearch search;
    search.params.assign(argv + 1, argv + argc);
    search.executableFolder = ExecutableFolder();
    search.settingsFolder = ProgramDataFolder();
    std::string folder = SearchGameFolder(search, ShowMessage);
    if (folder == kFolderRefused) return 1;

    SdlClock clock;
    // The music front end lives from before the main form to after the game.
    // Its sound device opens here, on the main thread: SDL's subsystems are
    // not started from two threads at once.
    TVnMusic music(std::make_unique<Sonnik>(), clock, search.settingsFolder);
    SoundControl = &music;
    struct ClearGlobals {
      ~ClearGlobals() {
        MainForm = nullptr;
        SoundControl = nullptr;
      }
    } clearGlobals;

    Application app;
    TMainForm form(app);
    MainForm = &form;
    const bool chosenInDialog = folder == kFolderToChoose;
    if (chosenInDialog) {
      form.Window().Show();  // the dialog is drawn in the game window
      const auto chosen = RunOpenDialog(form.Window(), app, search.executableFolder);
      if (!chosen) return 1;
      folder = FolderOfFile(*chosen);
    }
    form.GameFolder = folder;
    form.SetGame([&clock, &search, chosenInDialog](TMainForm& f) {
                   StartGame(f, clock, search.settingsFolder, chosenInDialog);
                 },
                 [] {
                   delete Game;
                   Game = nullptr;
                 });
    form.Show();
    app.Run();
    form.FormDestroy();
  } catch (...) {
    ShowMessage(CurrentErrorText());
  }
  return 0;
}
