// A display kept in memory, with the glyph caches of an empty game folder
// built, for the benchmarks that draw text.
#pragma once

#include <memory>

#include "player/display/directdraw.h"
#include "player/platform/application.h"
#include "player/platform/clock.h"
#include "player/platform/memorypresenter.h"
#include "tests/support/emptygamefiles.h"
#include "tests/support/tempfolder.h"

namespace benchsupport {

struct MemoryDisplay {
  MemoryDisplay() {
    testsupport::WriteEmptyGameFiles(folder.Path());
    display.BuildGlyphCache(folder.Path());
  }
  vn::ManualClock clock{1000};
  vn::Application app;
  vn::TVnDirectDraw display{std::make_unique<vn::MemoryPresenter>(), app, clock};
  testsupport::TempFolder folder;
};

}  // namespace benchsupport
