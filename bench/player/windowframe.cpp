// One frame of a scene with windows open and nothing changing: the map's
// chips, the game's windows drawn again as every frame draws them, and the
// flip. What the windows add over the map alone is what an unchanged window
// costs a frame.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "player/display/graphiccontrol.h"
#include "player/game/menu/graphicwindowcanvas.h"
#include "player/game/menu/window.h"
#include "player/game/menu/windowcontrol.h"
#include "player/platform/application.h"
#include "player/platform/clock.h"
#include "player/platform/memorypresenter.h"
#include "player/platform/sjis.h"
#include "tests/support/emptygamefiles.h"
#include "tests/support/tempfolder.h"

namespace {

struct Scene {
  Scene() {
    testsupport::WriteEmptyGameFiles(folder.Path());
    graphics.Display().BuildGlyphCache(folder.Path());
    for (int i = 0; i < vn::kScreenTiles; ++i) tiles[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i % 40);
  }
  void Frame() {
    graphics.DrawScreenTiles(tiles);
    windows.DrawAll();
    graphics.Display().Flip();
  }

  vn::ManualClock clock{1000};
  vn::Application app;
  vn::TVnGraphicControl graphics{std::make_unique<vn::MemoryPresenter>(), app, clock};
  vn::TVnGraphicWindowCanvas canvas{graphics};
  vn::TVnWindowControl windows{canvas};
  testsupport::TempFolder folder;
  std::array<std::uint8_t, vn::kScreenTiles> tiles{};
};

// Argument: 0 the map alone, 1 a message of four lines, 2 a message and a
// command list with its cursor (a menu or a battle waiting for a command).
void BM_UnchangedWindows(benchmark::State& state) {
  Scene scene;
  vn::TVnTextWindow message(scene.windows);
  message.SetArea(2, 2, 78, 17);
  message.SetText(vn::Sjis("村の長老「ようこそ、旅の方。\nこの村は小さいが、\n宿屋と道具屋がある。\nゆっくりしていきなされ。"));
  vn::TVnSelectWindow commands(scene.windows);
  commands.SetArea(2, 20, 22, 44);
  commands.SetText(vn::Sjis("はなす\nしらべる\nどうぐ\nそうび\nまほう\nつよさ\nシステム"));
  if (state.range(0) >= 1) message.SetVisible(true);
  if (state.range(0) >= 2) commands.SetVisible(true);
  for (int i = 0; i < 3; ++i) scene.Frame();  // both buffers hold the scene
  for (auto _ : state) scene.Frame();
}
BENCHMARK(BM_UnchangedWindows)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
