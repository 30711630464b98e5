// The sprites of the picture owner, drawn onto the back buffer.
#include "player/display/graphiccontrol.h"
#include "player/display/partssheet.h"

namespace vn {

namespace {

constexpr int kChipSize = 16;
constexpr int kChipsPerRow = 32;
constexpr int kSpriteSize = 32;
constexpr int kObjectsPerRow = 16;
constexpr int kObjectSheetRows = 128;  // rows of one object sheet
constexpr int kCharacterBlockWidth = 64;
constexpr int kCharacterBlockHeight = 128;
constexpr int kFirstPatternGraphic = 64;
constexpr int kNoGraphic = 99;
constexpr int kEnemyWidth = 80;
constexpr int kEnemyHeight = 96;

// The map area sprites are drawn into: the 640×384 of the 20×12 tiles.
constexpr int kMapAreaWidth = 640;
constexpr int kMapAreaHeight = 384;

constexpr std::uint8_t kMarkerFill = 25;
constexpr std::uint8_t kMarkerShade = 24;

// A sprite at x = -size or x = 640 shows no pixel and fails; at x = -31 one of 32 pixels still
// passes. DrawingOrigin plays no part here: BltFastRect adds it and makes its own test.
bool PartlyInMapArea(int x, int y, int size) {
  return x > -size && x < kMapAreaWidth && y > -size && y < kMapAreaHeight;
}

}  // namespace

// Chips lie 32 to a row of the sheet: chip 35 is column 3, row 1, copied from (48, 16). A number
// outside the sheet draws nothing.
void TVnGraphicControl::DrawChip(int x, int y, int chip, bool transparent) {
  if (!PartlyInMapArea(x, y, kChipSize) || chip < 0 || chip >= kMapChipCount) return;
  display_->BackBuffer()->BltFastRect(
      x, y, *chipSheet_, Bounds(chip % kChipsPerRow * kChipSize, chip / kChipsPerRow * kChipSize, kChipSize, kChipSize),
      transparent);
}

// Four chips make up 32×32 pixels. Each passes DrawChip's tests on its own, so a chip outside the
// map area is left out without the others.
void TVnGraphicControl::DrawPattern(int x, int y, int pattern, bool transparent) {
  if (pattern < 0 || pattern >= kPatternCount) return;
  const TVnMapPattern& chips = patterns_[static_cast<std::size_t>(pattern)];
  DrawChip(x, y, chips[0], transparent);
  DrawChip(x + kChipSize, y, chips[1], transparent);
  DrawChip(x, y + kChipSize, chips[2], transparent);
  DrawChip(x + kChipSize, y + kChipSize, chips[3], transparent);
}

void TVnGraphicControl::DrawScreenTiles(std::span<const std::uint8_t, kScreenTiles> patterns) {
  if (display_->DrawsEverything()) {
    TVnMapCanvas::DrawScreenTiles(patterns);
    return;
  }
  constexpr int kChipColumns = kScreenTilesX * 2;
  ScreenChips& made = *screenChips_;
  // The chips are kept between calls and made again when the tiles differ or patternsRead_ does,
  // since the same tile numbers can then mean other chips. Version 0 means they were never made.
  if (!made.version || !std::equal(patterns.begin(), patterns.end(), made.tiles.begin()) ||
      made.patternsRead != patternsRead_) {
    // The chips of each pattern, top-left, top-right, bottom-left, bottom-right.
    std::copy(patterns.begin(), patterns.end(), made.tiles.begin());
    made.patternsRead = patternsRead_;
    // BltCells gets the version as the key of the cells. It must change with every remake: GridOf
    // skips comparing the cells when their array and nonzero key are the same as before.
    ++made.version;
    for (int i = 0; i < kScreenTiles; ++i) {
      const int pattern = patterns[static_cast<std::size_t>(i)];
      // A tile spans two chips each way, 40 chips to a row: tile 21 (column 1, row 1) begins at 1
      // * 2 * 40 + 1 * 2 = 82, and its k = 3 is chip 82 + 40 + 1 = 123.
      const int first = i / kScreenTilesX * 2 * kChipColumns + i % kScreenTilesX * 2;
      for (int k = 0; k < 4; ++k) {
        TVnDDSurface::CellSource& cell = made.chips[static_cast<std::size_t>(first + k / 2 * kChipColumns + k % 2)];
        const int chip =
            pattern < kPatternCount ? patterns_[static_cast<std::size_t>(pattern)][static_cast<std::size_t>(k)] : -1;
        if (chip >= 0 && chip < kMapChipCount) {
          cell = {static_cast<std::int16_t>(chip % kChipsPerRow * kChipSize),
                  static_cast<std::int16_t>(chip / kChipsPerRow * kChipSize)};
        } else {
          cell = {};
        }
      }
    }
  }
  const auto& chips = made.chips;
  display_->BackBuffer()->BltCells(0, 0, *chipSheet_, chips, kChipColumns, made.version);
}

// Graphics 0 to 63 come from the object sheets, 64 to 98 from map patterns; others draw no
// picture. A sheet is four rows of 16 sprites: graphic 18 on sheet 1 is copied from (64, 32 +
// 128).
void TVnGraphicControl::DrawObject(int x, int y, int graphic, int sheet, bool transparentPattern, bool marker) {
  if (graphic >= 0 && graphic < kFirstPatternGraphic) {
    display_->BackBuffer()->BltFastRect(x, y, *objectSheet_,
                                        Bounds(graphic % kObjectsPerRow * kSpriteSize,
                                               graphic / kObjectsPerRow * kSpriteSize + sheet * kObjectSheetRows,
                                               kSpriteSize, kSpriteSize),
                                        true);
  } else if (graphic >= kFirstPatternGraphic && graphic < kNoGraphic) {
    DrawPattern(x, y, ObjectPatternTable[static_cast<std::size_t>(graphic - kFirstPatternGraphic)], transparentPattern);
  }
  // Stands outside the branches above, so a marked object without a picture still gets its box.
  if (ShowMarkers && marker) DrawMarkerBox(x, y);
}

void TVnGraphicControl::DrawCharacter(int x, int y, int graphic, int facing, int phase, bool transparentPattern) {
  if (!PartlyInMapArea(x, y, kSpriteSize)) return;
  if (graphic >= 0 && graphic < kFirstPatternGraphic) {
    // A sheet holds 16 characters, eight to a row, in blocks two phases wide and four facings
    // high: graphic 27, facing 2, phase 1 is on sheet 1 at (3 * 64 + 32, 128 + 64) = (224, 192).
    const TVnDDSurface& sheet = *characterSheets_[static_cast<std::size_t>(graphic / 16)];
    display_->BackBuffer()->BltFastRect(x, y, sheet,
                                        Bounds(graphic % 8 * kCharacterBlockWidth + phase * kSpriteSize,
                                               graphic % 16 / 8 * kCharacterBlockHeight + facing * kSpriteSize,
                                               kSpriteSize, kSpriteSize),
                                        true);
  } else if (graphic >= kFirstPatternGraphic && graphic < kNoGraphic) {
    DrawPattern(x, y, ObjectPatternTable[static_cast<std::size_t>(graphic - kFirstPatternGraphic)], transparentPattern);
  }
  if (ShowMarkers) DrawMarkerBox(x, y);
}

void TVnGraphicControl::DrawEventGraphic(int x, int y, int graphic, int facing, int phase, bool turned,
                                         bool transparentPattern) {
  if (TurnEvents || turned) {
    DrawCharacter(x, y, graphic, facing, phase, transparentPattern);
  } else {
    // Not turned: the object sheets, Chr-A in phase 0 and Chr-B in phase 1.
    DrawObject(x, y, graphic, phase, transparentPattern, true);
  }
}

void TVnGraphicControl::DrawMarkerBox(int x, int y) {
  TVnDDSurface& back = *display_->BackBuffer();
  back.FrameRect(Bounds(x, y, 32, 32), kMarkerFill);
  back.FrameRect(Bounds(x + 1, y + 1, 30, 30), kMarkerShade);
  back.FrameRect(Bounds(x + 2, y + 2, 28, 28), kMarkerFill);
}

// The silhouettes lie in a row below the pictures: slot 2 is copied from (160, 0), its silhouette
// from (160, 96).
void TVnGraphicControl::DrawEnemy(int x, int y, int slot, bool silhouette) {
  display_->BackBuffer()->BltFastRect(
      x, y, *enemySheet_, Bounds(slot * kEnemyWidth, silhouette ? kEnemyHeight : 0, kEnemyWidth, kEnemyHeight), true);
}

void TVnGraphicControl::DrawCursorArrow(int x, int y) {
  display_->BackBuffer()->BltFastRect(x, y, *partsSheet_, kCursorPart, false);
}

// The 32 is the x that GlyphOf works out for the icon code EB C0: (0xC0 - 0xBE) * 16.
void TVnGraphicControl::DrawSkullIcon(int x, int y, int colourSet) {
  // The skull's cell of the text icons, as text drawing copies it for its icon code.
  display_->BackBuffer()->BltFastRect(x, y, *display_->IconSurface(), Bounds(32, colourSet * 16, 16, 16), false);
}

void TVnGraphicControl::DrawFin() { display_->BackBuffer()->BltFastRect(300, 181, *partsSheet_, kFinPart, true); }

void TVnGraphicControl::DrawHpMaxMp() {
  display_->BackBuffer()->BltFastRect(520, 248, *partsSheet_, kHpMaxMpPart, false);
}

void TVnGraphicControl::DrawCursor(int x, int y, int which) {
  display_->BackBuffer()->BltFastRect(x, y, *partsSheet_, MarkPart(which), true);
}

}  // namespace vn
