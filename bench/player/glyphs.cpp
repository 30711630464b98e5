// Rendering the glyph caches: 1200 full-width characters and the 96
// half-width ones, as every new game folder and every font change does.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/player/coldcaches.h"
#include "bench/player/memorydisplay.h"
#include "player/common/helpers.h"
#include "player/display/directdraw.h"
#include "player/display/kanjitable.h"
#include "player/platform/glyphfont.h"
#include "player/platform/sjis.h"
#include "tests/support/tempfolder.h"
#include "tools/gamefolder/files.h"

namespace {

// The presets, then kanji in code order: a typical cache, mostly kanji.
std::vector<std::string> CacheCharacters() {
  std::vector<std::string> chars;
  for (std::uint16_t code : vn::PresetCharacterCodes()) {
    if (code != 0x2020) chars.push_back({static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)});
  }
  for (int lead = 0x88; chars.size() < 1200; ++lead) {
    for (int trail = 0x40; trail <= 0xFC && chars.size() < 1200; ++trail) {
      if (trail != 0x7F) chars.push_back({static_cast<char>(lead), static_cast<char>(trail)});
    }
  }
  return chars;
}

void BM_RenderGlyphCaches(benchmark::State& state) {
  const std::vector<std::string> chars = CacheCharacters();
  std::vector<std::uint8_t> kanji(640 * 480), half(384 * 64);
  vn::GlyphFont full, narrow;
  for (auto _ : state) {
    for (std::size_t k = 0; k < chars.size(); ++k) {
      full.Render(chars[k], 16, &kanji[(k / 40) * 16 * 640 + (k % 40) * 16], 640, 25, 10);
    }
    for (int c = 0x20; c < 0x80; ++c) {
      const int k = c - 0x20;
      narrow.Render(std::string(1, static_cast<char>(c)), 8, &half[(k / 48) * 16 * 384 + (k % 48) * 8], 384, 25,
                    10);
    }
    benchmark::DoNotOptimize(kanji.data());
    benchmark::DoNotOptimize(half.data());
  }
  state.SetItemsProcessed(state.iterations() * (chars.size() + 96));
}
BENCHMARK(BM_RenderGlyphCaches)->Unit(benchmark::kMillisecond);

// What applying a font setting costs: finding the family and opening its face.
void BM_OpenFont(benchmark::State& state) {
  for (auto _ : state) {
    vn::GlyphFont font;
    benchmark::DoNotOptimize(font.FamilyInUse());
  }
}
BENCHMARK(BM_OpenFont)->Unit(benchmark::kMillisecond);

// Counting and sorting the characters of a game folder with empty scripts.
void BM_BuildKanjiTable(benchmark::State& state) {
  testsupport::TempFolder folder;
  for (int n = 0; n < 16; ++n) gamefolder::WriteFile(folder / ("Ivent" + vn::IntToStr2(n) + ".dat"), {});
  gamefolder::WriteFile(folder / "Item.dat", gamefolder::Bytes(3328));
  gamefolder::WriteFile(folder / "Magic.dat", gamefolder::Bytes(640));
  gamefolder::WriteFile(folder / "Player.dat", gamefolder::Bytes(470));
  gamefolder::WriteFile(folder / "Enemy.dat", gamefolder::Bytes(6400));
  vn::TVnKanjiTable table;
  for (auto _ : state) {
    table.Build(folder.Path());
    benchmark::DoNotOptimize(table.Slot(0x82, 0xA0));
  }
}
BENCHMARK(BM_BuildKanjiTable)->Unit(benchmark::kMillisecond);

// The lines of a message, a command list with its cursor and a status line
// drawn over blanks (as the party's windows draw theirs) drawn again, as
// every frame draws them, with nothing changed: what unchanged text costs a
// frame, with the caches warm, the near ones evicted, or all of them
// (coldcaches.h).
void BM_UnchangedLines(benchmark::State& state) {
  benchsupport::MemoryDisplay memory;
  vn::TVnDirectDraw& display = memory.display;
  const std::vector<std::string> lines = {
      vn::Sjis("村の長老「ようこそ、旅の方。"), vn::Sjis("この村は小さいが、"), vn::Sjis("宿屋と道具屋がある。"),
      vn::Sjis("ゆっくりしていきなされ。"),     vn::Sjis("はなす"),             vn::Sjis("しらべる"),
      vn::Sjis("どうぐ"),                       vn::Sjis("そうび"),             vn::Sjis("まほう"),
      vn::Sjis("つよさ"),                       vn::Sjis("システム"),           "HP 120/120 MP 35/40"};
  const auto frame = [&] {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const int y = 48 + static_cast<int>(i) * 24;
      if (i + 1 == lines.size()) display.PutText(48, y, std::string(lines[i].size(), ' '), 0);
      display.PutText(48, y, lines[i], i == 5 ? 1 : 0);
    }
  };
  for (int i = 0; i < 3; ++i) {  // both buffers hold the lines
    frame();
    display.Flip();
  }
  benchsupport::TimeWithCachesEvicted(state, frame, [&] { display.Flip(); });
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lines.size() + 1));
}
BENCHMARK(BM_UnchangedLines)->Arg(0)->Arg(1)->UseManualTime()->Iterations(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UnchangedLines)->Arg(2)->UseManualTime()->Iterations(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
