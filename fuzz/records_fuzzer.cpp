// The fixed-size record files of a game folder. The first byte of an input
// chooses the file, the rest is its contents: Item.dat, Magic.dat,
// Player.dat, Enemy.dat, EnemyMap.dat, MapPatn.dat and a palette file. Each is
// read by its own reader and then looked up whole, as the game would, and
// the names in it are counted by the glyph count.
#include <cstdint>
#include <exception>
#include <memory>

#include "fuzz/fuzzinput.h"
#include "player/display/kanjitable.h"
#include "player/formats/mappatterns.h"
#include "player/formats/palettefile.h"
#include "player/game/gamestate.h"
#include "player/game/records/enemy.h"
#include "player/game/records/item.h"
#include "player/game/records/magic.h"
#include "player/game/records/player.h"

namespace {

const char* const kFiles[] = {"Item.dat", "Magic.dat", "Player.dat", "Enemy.dat",
                              "EnemyMap.dat", "MapPatn.dat", "Palet.dat"};

void Use(int which, const std::string& folder, const std::string& path, vn::TVnKanjiTable& table) {
  switch (which) {
    case 0:
      vn::LoadItemFile(folder);
      for (int i = 0; i <= vn::kItemCount; ++i) {
        vn::GetItem(i);
        for (int mode = 0; mode < 7; ++mode) vn::ItemTargetClass(i, static_cast<vn::TVnDisplayMode>(mode));
      }
      table.CountItemFile(path);
      break;
    case 1:
      vn::LoadMagicFile(folder);
      for (int i = 0; i < vn::kMagicCount; ++i) {
        for (int mode = 0; mode < 7; ++mode) vn::MagicTargetClass(i, static_cast<vn::TVnDisplayMode>(mode));
      }
      table.CountMagicFile(path);
      break;
    case 2:
      vn::LoadPlayerRecords(vn::ReadPlayerFile(folder));
      table.CountPlayerFile(path);
      break;
    case 3:
      vn::LoadEnemyFile(folder);
      for (int g = 0; g < vn::kEnemyGroupCount; ++g) {
        for (int e = 0; e < vn::kEnemiesPerGroup; ++e) vn::GetEnemyRecord(g, e);
      }
      table.CountEnemyFile(path);
      break;
    case 4:
      vn::LoadEnemyMap(folder);
      for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) vn::EncounterGroupAt(x, y);
      }
      break;
    case 5: {
      auto patterns = std::make_unique<vn::TVnMapPatterns>();
      vn::ReadMapPatterns(path, *patterns);
      break;
    }
    default: {
      vn::TVnGameColours colours{};
      vn::ReadPaletteFile(path, colours);
      break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static vn::TVnKanjiTable* table = new vn::TVnKanjiTable();
  if (size == 0) return 0;
  const int which = data[0] % static_cast<int>(std::size(kFiles));
  const std::string path = fuzzing::WriteInput(kFiles[which], data + 1, size - 1);
  vn::ResetGameState();
  table->Init();
  try {
    Use(which, fuzzing::ScratchFolder(), path, *table);
  } catch (...) {  // the readers' own failures: a short file, a missing one
  }
  fuzzing::RemoveInput(kFiles[which]);
  return 0;
}
