// A picture owner on the memory presenter with a manual clock, and a game
// folder whose every picture tells its own frames apart by colour.
#pragma once

#include "support/surfacepixels.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "player/display/graphiccontrol.h"
#include "player/platform/application.h"
#include "player/platform/clock.h"
#include "player/platform/memorypresenter.h"
#include "support/emptygamefiles.h"
#include "support/tempfolder.h"
#include "tools/gamefolder/mappatterns.h"
#include "tools/gamefolder/palettes.h"
#include "tools/gamefolder/pictures.h"

namespace vn::testing {

// The colours (0..15) of the pictures WritePictureFolder writes.
inline int ChipColour(int chip) { return 1 + chip % 15; }
inline int ObjectColour(int sheet, int object) { return 1 + (object + 7 * sheet) % 15; }
inline int CharacterColour(int character, int frame) { return 1 + (character + frame) % 15; }
// Pattern p is made of the chips 4p .. 4p + 3 (modulo 512).
inline int PatternChip(int pattern, int quarter) { return (4 * pattern + quarter) % 512; }

// Every image of the kind in one colour picked by its frame number.
template <typename ColourOf>
gamefolder::Bytes FramesColoured(gamefolder::PictureKind kind, ColourOf colourOf) {
  const gamefolder::PictureGeometry g = gamefolder::GeometryOf(kind);
  const std::size_t n = static_cast<std::size_t>(g.width * g.height);
  gamefolder::Bytes colours(n * static_cast<std::size_t>(g.count));
  for (int f = 0; f < g.count; ++f) {
    std::fill_n(colours.begin() + static_cast<std::ptrdiff_t>(n) * f, n, static_cast<std::uint8_t>(colourOf(f)));
  }
  return colours;
}

// Map patterns, the three palettes, both object sheets, the 64 characters and
// the chips, and the empty game files the glyph count reads.
inline void WritePictureFolder(const std::string& folder) {
  testsupport::WriteEmptyGameFiles(folder);
  gamefolder::MapPatterns patterns{};
  for (int p = 0; p < gamefolder::kMapPatternCount; ++p) {
    for (int q = 0; q < 4; ++q) {
      patterns[static_cast<std::size_t>(p)][static_cast<std::size_t>(q)] = static_cast<std::int16_t>(PatternChip(p, q));
    }
  }
  gamefolder::WriteMapPatterns(folder, patterns);
  const char* const paletteFiles[] = {gamefolder::kTitlePaletteFile, gamefolder::kMapPaletteFile,
                                      gamefolder::kBattlePaletteFile};
  for (int i = 0; i < 3; ++i) {
    gamefolder::Palette16 colours{};
    for (auto& c : colours) c = {static_cast<std::uint8_t>(i + 1), 0, 0};  // red 1 title, 2 map, 3 battle
    gamefolder::WritePalette(folder, paletteFiles[i], colours);
  }
  using gamefolder::PictureKind;
  for (int sheet = 0; sheet < 2; ++sheet) {
    const auto colourOf = [sheet](int f) { return ObjectColour(sheet, f); };
    gamefolder::WritePicture(folder, gamefolder::ObjectSheetFileName(sheet), PictureKind::CharacterSet,
                             FramesColoured(PictureKind::CharacterSet, colourOf));
  }
  for (int n = 0; n < 64; ++n) {
    gamefolder::WritePicture(folder, gamefolder::CharacterFileName(n), PictureKind::Character,
                             FramesColoured(PictureKind::Character, [n](int f) { return CharacterColour(n, f); }));
  }
  gamefolder::WritePicture(folder, gamefolder::kMapChipFile, PictureKind::MapChips,
                           FramesColoured(PictureKind::MapChips, ChipColour));
}

class OwnerTest : public ::testing::Test {
 protected:
  OwnerTest() {
    auto presenter = std::make_unique<MemoryPresenter>();
    shown = presenter.get();
    owner = std::make_unique<TVnGraphicControl>(std::move(presenter), app, clock);
  }
  ~OwnerTest() override {
    owner.reset();
    DrawingOrigin = {};
  }

  TVnDDSurface& Back() { return *owner->Display().BackBuffer(); }

  static std::uint8_t At(TVnDDSurface& s, int x, int y) { return testsupport::PixelAt(s, x, y); }
  // How many pixels of `rect` on the surface hold `index`.
  static int Count(TVnDDSurface& s, TRect rect, std::uint8_t index) { return testsupport::CountPixels(s, rect, index); }
  static int CountAll(TVnDDSurface& s, std::uint8_t index) { return Count(s, {0, 0, s.Width(), s.Height()}, index); }
  // The surface's pixels, row after row.
  static std::vector<std::uint8_t> Pixels(TVnDDSurface& s) {
    SurfaceLock lock(s);
    std::vector<std::uint8_t> bytes;
    for (int y = 0; y < s.Height(); ++y) bytes.insert(bytes.end(), lock.Row(y), lock.Row(y) + s.Width());
    return bytes;
  }

  ManualClock clock{1000};
  Application app;
  MemoryPresenter* shown = nullptr;
  std::unique_ptr<TVnGraphicControl> owner;
  testsupport::TempFolder folder;
};

}  // namespace vn::testing
