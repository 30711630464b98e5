// Entry point: checks the display, finds the game folder, makes the main form
// and runs the application until it ends.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "player/mainform.h"
#include "player/platform/application.h"
#include "player/platform/messagebox.h"
#include "player/platform/opendialog.h"
#include "player/platform/programfolder.h"
#include "player/platform/sdlwindow.h"
#include "player/startup.h"

int main(int argc, char** argv) {
  using namespace vn;
  // Made first and outside the try block, so SDL outlives the form and the application and is
  // still up when the handler shows its message.
  SdlSession sdl;
  if (!sdl.Ok() || !CheckDisplay()) {
    ShowMessage("本ソフトの動作にはDirectX5.0以上が必要です。");
    std::fprintf(stderr, "varnelwin: no display: %s\n", SDL_GetError());
    return 1;
  }
  try {
    FolderSearch search;
    search.params.assign(argv + 1, argv + argc);
    search.executableFolder = ExecutableFolder();
    search.settingsFolder = ProgramDataFolder();
    std::string folder = SearchGameFolder(search, ShowMessage);
    // No message is added here, because SearchGameFolder was handed ShowMessage for its own.
    if (folder == kFolderRefused) return 1;

    Application app;
    TMainForm form(app);
    MainForm = &form;
    // Declared after the form and so destroyed before it: MainForm is null again by the time the
    // form goes, on an early return or an exception too.
    struct ClearMainForm {
      ~ClearMainForm() { MainForm = nullptr; }
    } clearMainForm;
    if (folder == kFolderToChoose) {
      form.Window().Show();  // the dialog is drawn in the game window
      const auto chosen = RunOpenDialog(form.Window(), app, search.executableFolder);
      if (!chosen) return 1;
      folder = FolderOfFile(*chosen);
    }
    form.GameFolder = folder;
    form.Show();
    app.Run();
    form.FormDestroy();
  } catch (const std::exception& e) {
    ShowMessage(e.what());
  }
  return 0;
}
