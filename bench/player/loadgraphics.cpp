// Loading a full game folder's pictures: the map patterns, three palettes, both
// object sheets, all 64 characters and the map chips, the upload of every
// sheet, and the glyph caches of the folder. It runs when a game is opened.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "player/display/graphiccontrol.h"
#include "player/platform/memorypresenter.h"
#include "tools/gamefolder/emptyfiles.h"
#include "tools/gamefolder/mappatterns.h"
#include "tools/gamefolder/palettes.h"
#include "tools/gamefolder/pictures.h"

namespace {

using gamefolder::Bytes;
using gamefolder::PictureKind;

Bytes Noise(PictureKind kind, unsigned seed) {
  Bytes colours(gamefolder::PixelCount(kind));
  for (std::size_t i = 0; i < colours.size(); ++i) {
    colours[i] = static_cast<std::uint8_t>(((i * 2654435761u + seed) >> 28) & 15);
  }
  return colours;
}

void WriteFullFolder(const std::string& folder) {
  gamefolder::MakeFolder(folder);
  gamefolder::WriteEmptyGameFiles(folder);  // the glyph count reads them
  gamefolder::MapPatterns patterns{};
  for (int p = 0; p < gamefolder::kMapPatternCount; ++p) {
    for (int q = 0; q < 4; ++q) {
      patterns[static_cast<std::size_t>(p)][static_cast<std::size_t>(q)] = static_cast<std::int16_t>((4 * p + q) % 512);
    }
  }
  gamefolder::WriteMapPatterns(folder, patterns);
  for (const char* name : {gamefolder::kTitlePaletteFile, gamefolder::kMapPaletteFile,
                           gamefolder::kBattlePaletteFile}) {
    gamefolder::WritePalette(folder, name, gamefolder::Palette16{});
  }
  gamefolder::WritePicture(folder, "Chr-A.dat", PictureKind::CharacterSet, Noise(PictureKind::CharacterSet, 1));
  gamefolder::WritePicture(folder, "Chr-B.dat", PictureKind::CharacterSet, Noise(PictureKind::CharacterSet, 2));
  for (int n = 0; n < 64; ++n) {
    gamefolder::WritePicture(folder, gamefolder::CharacterFileName(n), PictureKind::Character,
                             Noise(PictureKind::Character, static_cast<unsigned>(n)));
  }
  gamefolder::WritePicture(folder, gamefolder::kMapChipFile, PictureKind::MapChips, Noise(PictureKind::MapChips, 3));
}

void BM_LoadGraphics(benchmark::State& state) {
  std::string base = (std::filesystem::temp_directory_path() / "varnel-bench-XXXXXX").string();
  if (!mkdtemp(base.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  // Two equal folders taken in turn, since loading the folder loaded last does nothing.
  const std::string folders[] = {base + "/a/", base + "/b/"};
  for (const std::string& f : folders) WriteFullFolder(f);
  vn::ManualClock clock;
  vn::Application app;
  vn::TVnGraphicControl owner(std::make_unique<vn::MemoryPresenter>(), app, clock);
  int turn = 0;
  for (auto _ : state) {
    owner.LoadGraphics(folders[turn]);
    turn ^= 1;
    benchmark::ClobberMemory();
  }
  std::filesystem::remove_all(base);
}
BENCHMARK(BM_LoadGraphics)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
