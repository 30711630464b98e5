// Writes the seed corpora of the fuzz targets from the demo game that the
// game-folder writer makes: makecorpus FOLDER gives FOLDER/<target>/ for each
// target, one seed a file.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "player/formats/instructionlength.h"
#include "player/settings/option.h"
#include "tools/demo/demogame.h"
#include "tools/gamefolder/files.h"
#include "tools/gamefolder/saves.h"

namespace fs = std::filesystem;

namespace {

using Bytes = gamefolder::Bytes;

Bytes Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class Corpus {
 public:
  explicit Corpus(fs::path root) : root_(std::move(root)) {}
  void Add(const std::string& target, const std::string& name, const Bytes& bytes) {
    fs::create_directories(root_ / target);
    gamefolder::WriteFile((root_ / target / name).string(), bytes);
  }
  // The file with `selector` in front, for the targets that read several files.
  void AddSelected(const std::string& target, const std::string& name, std::uint8_t selector, Bytes bytes) {
    bytes.insert(bytes.begin(), selector);
    Add(target, name, bytes);
  }

 private:
  fs::path root_;
};

// The scripts between the page records of an event file.
std::vector<Bytes> Scripts(const Bytes& file) {
  std::vector<Bytes> scripts;
  Bytes current;
  std::size_t i = 0;
  while (i + 1 < file.size()) {
    const int length = vn::InstructionLength(file[i], file[i + 1]);
    if (length == 0 || i + static_cast<std::size_t>(length) > file.size()) break;
    if (file[i] == vn::kPageRecord) {
      if (!current.empty()) scripts.push_back(current);
      current.clear();
    } else {
      current.insert(current.end(), file.begin() + static_cast<std::ptrdiff_t>(i),
                     file.begin() + static_cast<std::ptrdiff_t>(i) + length);
    }
    i += static_cast<std::size_t>(length);
  }
  if (!current.empty()) scripts.push_back(current);
  return scripts;
}

void WriteCorpora(const fs::path& game, Corpus& corpus) {
  const char* const records[] = {"Item.dat", "Magic.dat", "Player.dat", "Enemy.dat",
                                 "EnemyMap.dat", "MapPatn.dat", "Palet.dat"};
  for (std::uint8_t i = 0; i < std::size(records); ++i) {
    corpus.AddSelected("records", records[i], i, Read(game / records[i]));
  }
  int script = 0;
  for (const auto& entry : fs::directory_iterator(game)) {
    const std::string name = entry.path().filename().string();
    const Bytes bytes = entry.is_regular_file() ? Read(entry.path()) : Bytes();
    if (name.rfind("Chr", 0) == 0 || name.rfind("Enemy0", 0) == 0 || name == "MapChip.dat" ||
        name.rfind("OpnTitle", 0) == 0 || name.rfind("Palet", 0) == 0) {
      corpus.Add("picture", name, bytes);
    } else if (name.rfind("Map", 0) == 0 && name != "MapChip.dat" && name != "MapPatn.dat") {
      corpus.AddSelected("mapfile", name, static_cast<std::uint8_t>(std::stoi(name.substr(3, 2))), bytes);
    } else if (name.rfind("Ivent", 0) == 0) {
      corpus.Add("eventfile", name, bytes);
      for (const Bytes& s : Scripts(bytes)) corpus.Add("eventscript", "script" + std::to_string(script++), s);
    } else if (name == "Sound.dat") {
      corpus.Add("sound", name, bytes);
    }
  }
  for (const auto& entry : fs::directory_iterator(game / "BGM")) {
    corpus.Add("score", entry.path().filename().string(), Read(entry.path()));
  }

  gamefolder::SavedGame save;
  corpus.Add("savegame", "new", gamefolder::EncodeSavedGame(save));
  save.members = {0, 1, 255, 255};
  save.gold = 1234;
  save.hero = gamefolder::Place{1, 1, 10, 6};
  save.flags[3] = true;
  save.items[0] = 1;
  save.counts[0] = 5;
  save.travelMode = 1;
  corpus.Add("savegame", "party", gamefolder::EncodeSavedGame(save));

  const fs::path settings = game / "VarnelWin.ini";
  vn::TVnOption option;
  option.SaveToIni(settings.string());
  corpus.Add("settings", "defaults", Read(settings));
  option.MoveSpeedOption = 240;
  option.FrameRateOption = 30;
  option.HalfFontName = "Courier";
  option.JoystickButtons = {0, 1, 2, 3, -1};
  option.SaveToIni(settings.string());
  corpus.Add("settings", "changed", Read(settings));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: makecorpus FOLDER\n");
    return 2;
  }
  try {
    const fs::path root = argv[1];
    const fs::path game = root / "demo-game";
    fs::remove_all(root);
    demo::WriteDemoGame(game.string() + "/");
    Corpus corpus(root);
    WriteCorpora(game, corpus);
    fs::remove_all(game);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "makecorpus: %s\n", e.what());
    return 1;
  }
  return 0;
}
