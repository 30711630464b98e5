// Every writer of the program under a file-size limit (RLIMIT_FSIZE, as
// `prlimit --fsize` or a quota sets it): the write fails like one on a full
// disk, the writer says so, no file changes and no temporary file stays. Each
// write runs in a child process, which has the limit and the program's own
// start-up handling of it.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "player/display/ddpalette.h"
#include "player/display/directdraw.h"
#include "player/display/snapshot.h"
#include "player/game/game_fixture.h"
#include "player/game/records/savegame.h"
#include "player/platform/wholefile.h"
#include "player/settings/config.h"
#include "player/settings/option.h"
#include "player/settings/shortcut.h"

namespace vn::testing {
namespace {

constexpr rlim_t kLimit = 100;  // below every file these writers write

// What the child says by its exit code.
enum ChildExit { kReported = 10, kWroteAnyway = 11, kOtherError = 12 };

// Every file below `folder`, by path, with its bytes.
std::map<std::string, std::string> FilesBelow(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    files[entry.path().string()] = bytes.str();
  }
  return files;
}

// The paths that are new, gone or changed in `after`, one a line.
std::string Changes(const std::map<std::string, std::string>& before, const std::map<std::string, std::string>& after) {
  std::string changes;
  for (const auto& [path, bytes] : after) {
    const auto old = before.find(path);
    if (old == before.end()) changes += "new " + path + "\n";
    else if (old->second != bytes) changes += "changed " + path + "\n";
  }
  for (const auto& [path, bytes] : before) {
    if (!after.contains(path)) changes += "gone " + path + "\n";
  }
  return changes;
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// Runs `write` in a child under the limit; "reported", or how it went wrong.
// `write` returns true when the writer reported the failure itself.
std::string RunUnderLimit(const std::function<bool()>& write) {
  const pid_t child = fork();
  if (child == 0) {
    const rlimit limit{kLimit, kLimit};
    setrlimit(RLIMIT_FSIZE, &limit);
    LetWritesFailAtFileSizeLimit();
    int code = kOtherError;
    try {
      code = write() ? kReported : kWroteAnyway;
    } catch (const FileWriteError&) {
      code = kReported;
    } catch (...) {
    }
    _exit(code);  // no destructors, no test framework: the parent owns those
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return "could not run the child";
  if (WIFSIGNALED(status)) return std::string("ended by signal ") + strsignal(WTERMSIG(status));
  switch (WEXITSTATUS(status)) {
    case kReported: return "reported";
    case kWroteAnyway: return "said nothing of the failure";
    default: return "failed otherwise";
  }
}

class FileSizeLimit : public GameTest {
 protected:
  void SetUp() override {
    game->OpenGame(folder.Path());
    // An old file in every place a writer replaces one; each is longer than
    // the limit, so keeping it shows that nothing was written over it.
    const std::string old(300, 'o');
    for (const std::string& path :
         {folder / "SaveData.1", folder / "tmp.dat", folder / "VarnelWin.ini", program / "Sound.dat",
          program / "Snapshot/00000000.bmp", desktop / ShortcutFileName("Demo")}) {
      WriteFile(path, old);
    }
  }

  // The files of every folder a writer may touch.
  std::map<std::string, std::string> AllFiles() const {
    auto files = FilesBelow(folder.Path());
    files.merge(FilesBelow(program.Path()));
    files.merge(FilesBelow(desktop.Path()));
    return files;
  }

  TConfigForm ConfigForm(bool makeDefault) {
    TConfigForm form({}, 0);
    form.FormShow(folder.Path(), program.Path(), [] {});
    form.DefaultChecked = makeDefault;
    return form;
  }

  testsupport::TempFolder desktop;
};

TEST_F(FileSizeLimit, EveryWriterKeepsTheOldFileLeavesNoTemporaryFileAndSaysSo) {
  const struct {
    const char* writer;
    std::function<bool()> write;
  } cases[] = {
      {"save slot", [&] { game->SaveGame(SaveSlotPath(folder.Path(), 1)); return false; }},
      {"quick save", [&] { game->QuickSave(); return false; }},
      {"default settings beside the program", [&] { TVnOption().SaveToIni(program / "VarnelWin.ini"); return false; }},
      {"settings from the dialog", [&] { ConfigForm(false).OkButtonClick(); return false; }},
      {"settings from the dialog as the default", [&] { ConfigForm(true).OkButtonClick(); return false; }},
      {"snapshot", [&] {
         TVnDirectDraw& display = GraphicControl->Display();
         SaveSnapshot(*display.BackBuffer(), display.Palette()->GetAllEntries(), false, program.Path());
         return false;
       }},
      {"rewritten Sound.dat", [&] { return !Sonnik(program / "none.so").ConvertSoundFile(folder.Path(), program.Path()); }},
      {"desktop launcher", [&] { CreateShortcut("Demo", folder.Path(), 0, program.Path(), desktop.Path()); return false; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.writer);
    const auto before = AllFiles();
    EXPECT_EQ(RunUnderLimit(c.write), "reported");
    EXPECT_EQ(Changes(before, AllFiles()), "");
  }
}

}  // namespace
}  // namespace vn::testing
