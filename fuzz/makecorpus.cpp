// Writes the seed corpora of the fuzz targets from the demo game that the
// game-folder writer makes: makecorpus FOLDER gives FOLDER/<target>/ for each
// target, one seed a file.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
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

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// Scores that ask for work without time, which mutation alone rarely finds:
// loops nested to and past the deepest the sequencer records, repeated the
// most times a count allows, endless loops, macros calling each other, loops
// across lines, notes whose tied lengths wrap to nothing; and music around
// them.
void AddHostileScores(Corpus& corpus) {
  const std::string timeless = Repeat("C1&", 1023) + "C1";
  const std::pair<const char*, std::string> scores[] = {
      {"nested8", "1:{255{255{255{255{255{255{255{255}}}}}}}}\n2:{255{255}}\n"},
      {"nested16", "1:T120" + Repeat("{255", 16) + "V1" + Repeat("}", 16) + "C\n"},
      {"nested20", "4:" + Repeat("{255", 20) + "O9<" + Repeat("}", 20) + "E\n"},
      {"settings", "1:{255{255{255{255V1T120@3>N5Q3L8P2U1,2,3I4,5,6<}}}}\n4:T150C4\n"},
      {"endless", "1:{0}\n2:{0{255{255}}}\n3:{0V1{255>}}C\n"},
      {"nonotes", "1:V10\n1:T120\n4:@3\nD:V1\n"},
      {"macros", "STR:A={255{255$B$}}\nSTR:B={255{255$C$$D$}}\nSTR:C=V1\nSTR:D=V2\n1:{255$A$}C\n2:{0$C$$D$}\n"},
      {"recursive", "STR:A={255{5$B$P3}O9V18{3{255V7$B$@1$B$$B$}{4L0U4,0,1O5>}O0$B$}}$B$&$B$\nSTR:B=$A${1}\n2:$B$C\n"},
      {"acrosslines", "1:{255\n1:{255\n1:C64\n1:}\n1:}\n4:{40\n4:}\n"},
      {"timeless", "1:T120{0" + timeless + "}\n4:T120C4D4\n"},
      {"primelines", "1:V1\n1:V2\n2:V1\n2:V2\n2:V3\n3:V1\n3:V2\n3:V3\n3:V4\n3:V5\nD:{255{255}}\n"},
  };
  for (const auto& [name, mml] : scores) corpus.Add("score", std::string("hostile-") + name, Text(mml));
}

// Sound definitions that chain as far as the file allows and repeat for as
// long as their counts allow; the same text's drum line strikes them in
// nested loops.
void AddLongSounds(Corpus& corpus) {
  std::string chain = "SOUND:@0,0,1,1\r\n";
  for (int i = 1; i < 127; ++i) chain += "SOUND:" + std::to_string(i % 7 == 0 ? 1 : 0) + ",1,1\r\nTONE1:100,1,1,1\r\n";
  chain += "SOUND:65535,1,1\r\nTONE1:20,1,65535,0\r\nVOL1:15,-15,65535,0\r\nNOISE:3,1,1,65535,0\r\n";
  chain += "D:T255L64{255{255{255{255ABCDEFG}}}}\r\n";
  corpus.Add("sound", "long-chain", Text(chain));

  std::string repeats;
  for (const int slot : {0, 1, 2, 3, 4, 5, 6, 10}) {
    repeats += "SOUND:@" + std::to_string(slot) + ",65535,65535,65535\r\n";
    repeats += "TONE1:1,-1,65535,0\r\nTONE2:32767,-32768,65535,0\r\nVOL1:15,-1,65535,0\r\nVOL2:0,1,65535,0\r\n";
    repeats += "NOISE:3,255,-128,65535,0\r\n";
  }
  repeats += "D:T120" + Repeat("{255", 16) + "A" + Repeat("}", 16) + "\r\n";
  corpus.Add("sound", "long-repeats", Text(repeats));
}

// Key sequences for the play target (a byte: the key in its low four bits,
// the frames it is held in its high four): from the title into a new game,
// through the greeting and out walking, then the command menu.
void AddPlays(Corpus& corpus) {
  Bytes wait(4, 0xF0);
  Bytes start = wait;
  for (int i = 0; i < 8; ++i) start.insert(start.end(), {0x01, 0x10});
  Bytes walk = start;
  walk.insert(walk.end(), {0xF4, 0xF4, 0xF3, 0xF5, 0xF6, 0xA5, 0x88, 0x02, 0x04, 0x01, 0x30, 0x02, 0x02, 0xF7});
  // A quick save on the map, a few steps, and a quick load back.
  Bytes quick = start;
  quick.insert(quick.end(), {0xF4, 0x09, 0x10, 0xF3, 0xF3, 0x0A, 0x10, 0xF4});
  corpus.Add("play", "title", wait);
  corpus.Add("play", "new-game", start);
  corpus.Add("play", "walk-and-menu", walk);
  corpus.Add("play", "quick-save-and-load", quick);
  // The patched-play target: each of its files unchanged (it takes the first
  // byte modulo its number of files), then the walk.
  for (std::uint8_t file = 0; file < 14; ++file) {
    Bytes unchanged{file, 0};
    unchanged.insert(unchanged.end(), walk.begin(), walk.end());
    corpus.Add("patchedplay", "unchanged-" + std::to_string(file), unchanged);
  }
}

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
  AddHostileScores(corpus);
  AddLongSounds(corpus);
  AddPlays(corpus);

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
