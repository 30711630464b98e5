/*
 * Runs a file browser as its own frame loop until a file is chosen, the dialog is cancelled or the
 * application ends. The current folder is kept absolute with a trailing '/', so paths are made by
 * plain joining and its parent is found in the text. Each change of folder or filter lists the
 * entries again, hands their names to the session for the font, and clears the selection, which is
 * an index into that list.
 */
#include "player/platform/opendialog.h"

#include <dirent.h>
#include <sys/stat.h>

#include <imgui.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "player/platform/imguisession.h"
#include "player/platform/sjis.h"

namespace vn {

namespace {

struct Entry {
  std::string name;  // bytes as on disk
  bool folder;
};

bool NameIsGameFile(const std::string& name) {
  static const std::string kWanted = "opntitle.dat";
  // Equal lengths are required first, as std::equal reads as many characters of kWanted as the
  // name has.
  if (name.size() != kWanted.size()) return false;
  return std::equal(name.begin(), name.end(), kWanted.begin(),
                    [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a + 32 : a) == b; });
}

std::vector<Entry> ListFolder(const std::string& folder, bool gameFilesOnly) {
  std::vector<Entry> entries;
  // The directory is closed on every way out; a failed opendir leaves a null pointer, for which
  // closedir is not called.
  std::unique_ptr<DIR, int (*)(DIR*)> d(opendir(folder.c_str()), closedir);
  if (!d) return entries;
  while (dirent* e = readdir(d.get())) {
    std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    struct stat st {};
    // stat follows symbolic links, so a link to a folder is listed as a folder and a dangling link
    // is skipped. The joined path relies on folder ending with '/'.
    if (stat((folder + name).c_str(), &st) != 0) continue;
    const bool isFolder = S_ISDIR(st.st_mode);
    if (!isFolder && gameFilesOnly && !NameIsGameFile(name)) continue;
    entries.push_back({name, isFolder});
  }
  // Folders come first, then names in byte order, so capitals sort before small letters.
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return a.folder != b.folder ? a.folder : a.name < b.name;
  });
  return entries;
}

std::string ParentOf(const std::string& folder) {
  if (folder.size() <= 1) return folder;
  // The search starts before the trailing slash: for "/a/b/" it starts at index 3, finds the slash
  // at 2 and gives "/a/". The root has one character and is returned above as its own parent.
  const std::size_t slash = folder.rfind('/', folder.size() - 2);
  return slash == std::string::npos ? folder : folder.substr(0, slash + 1);
}

std::string Absolute(std::string folder) {
  if (folder.empty()) folder = ".";
  // realpath fails for a folder that does not exist; the path then stays as given and its listing
  // is empty.
  char* real = realpath(folder.c_str(), nullptr);
  if (real) {
    folder = real;
    std::free(real);
  }
  if (folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace

std::optional<std::string> RunOpenDialog(SdlWindow& window, Application& app, const std::string& startFolder,
                                         std::function<void(SDL_Renderer*)> background) {
  static const char* kFilters[] = {"Varnel7ゲームデータ (OpnTitle.dat)", "すべてのファイル (*.*)"};
  ImGuiSession session(window, app, std::string("ファイルを開く開くキャンセル..[]") + kFilters[0] + kFilters[1]);
  if (background) session.SetBackground(std::move(background));
  std::string folder = Absolute(startFolder);
  int filter = 0;  // 0 the game data, 1 every file
  std::vector<Entry> entries;
  // The folder's names go into the font's atlas before they are drawn.
  auto list = [&] {
    entries = ListFolder(folder, filter == 0);
    session.CoverText(PathToUtf8(folder));
    for (const Entry& e : entries) session.CoverText(PathToUtf8(e.name));
  };
  list();
  int selected = -1;
  std::optional<std::string> chosen;
  bool done = false;

  while (!done && !app.Terminated()) {
    session.BeginFrame(16);
    const ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x * 0.5f, io.DisplaySize.y * 0.5f), ImGuiCond_Always,
                            ImVec2(0.5f, 0.5f));
    ImGui::SetNextWindowSize(ImVec2(std::min(600.0f, io.DisplaySize.x - 20), std::min(420.0f, io.DisplaySize.y - 20)));
    ImGui::Begin("ファイルを開く", nullptr, ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoResize);

    // A move to another folder is only noted during the frame and carried out after EndFrame,
    // because listing replaces the entries that the loop below is still walking.
    std::string nextFolder;
    if (ImGui::Button("..")) nextFolder = ParentOf(folder);
    ImGui::SameLine();
    ImGui::TextUnformatted(PathToUtf8(folder).c_str());

    // Room for the two rows under the list; the negative height makes the child end that far above
    // the window's bottom.
    const float footer = ImGui::GetFrameHeightWithSpacing() * 2 + 8;
    ImGui::BeginChild("files", ImVec2(0, -footer), true);
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
      const Entry& e = entries[static_cast<std::size_t>(i)];
      // ImGui hides what follows "##" but counts it in the widget's identity, so a folder "save"
      // in row 3 is "[save]##3" and labels that look alike stay distinct.
      const std::string label = (e.folder ? "[" + PathToUtf8(e.name) + "]" : PathToUtf8(e.name)) + "##" +
                                std::to_string(i);
      if (ImGui::Selectable(label.c_str(), selected == i, ImGuiSelectableFlags_AllowDoubleClick)) {
        selected = i;
        if (ImGui::IsMouseDoubleClicked(0)) {
          if (e.folder) {
            nextFolder = folder + e.name + "/";
          } else {
            chosen = folder + e.name;
            done = true;
          }
        }
      }
    }
    ImGui::EndChild();

    ImGui::SetNextItemWidth(300);
    if (ImGui::Combo("##filter", &filter, kFilters, 2)) {
      list();
      // The new list may be shorter, and the old index would then point past its end.
      selected = -1;
    }
    const bool fileSelected = selected >= 0 && !entries[static_cast<std::size_t>(selected)].folder;
    ImGui::SameLine();
    ImGui::BeginDisabled(selected < 0);
    // BeginDisabled holds back only the button, so the key press needs its own test for a
    // selection before entries is indexed.
    if (ImGui::Button("開く") || (selected >= 0 && session.DecidePressed(false))) {
      const Entry& e = entries[static_cast<std::size_t>(selected)];
      if (e.folder) {
        nextFolder = folder + e.name + "/";
      } else if (fileSelected) {
        chosen = folder + e.name;
        done = true;
      }
    }
    ImGui::EndDisabled();
    ImGui::SameLine();
    if (ImGui::Button("キャンセル") || session.CancelPressed(false)) done = true;
    ImGui::End();
    session.EndFrame();

    if (!nextFolder.empty() && !done) {
      folder = Absolute(nextFolder);
      list();
      selected = -1;
    }
  }
  session.RunMessages();
  return chosen;
}

}  // namespace vn
