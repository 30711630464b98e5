// The picture owner: the one full-screen display, the game folder's pictures
// (object, character, enemy and map-chip sheets, each kept as a byte copy so a
// lost display is redrawn without reading files), the map patterns, the three
// game palettes and the sheet of fixed parts; and every sprite drawn from them
// onto the back buffer. All drawing positions are shifted by DrawingOrigin.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "player/display/characterscreen.h"
#include "player/display/directdraw.h"
#include "player/display/mapcanvas.h"
#include "player/formats/location.h"
#include "player/formats/mappatterns.h"
#include "player/formats/palettefile.h"

namespace vn {

class TQDXForm;

// Sheet sizes.
inline constexpr int kPictureSheetWidth = 512;
inline constexpr int kPictureSheetHeight = 256;
inline constexpr int kCharacterSheetCount = 4;  // 16 characters each
inline constexpr int kEnemySlots = 5;
inline constexpr int kEnemySheetWidth = 400;   // five 80×96 slots across,
inline constexpr int kEnemySheetHeight = 192;  // each slot's silhouette below it

class TVnGraphicControl final : public TVnMapCanvas {
 public:
  // The display in the form's window.
  TVnGraphicControl(TQDXForm& form, Clock& clock);
  // The display on any presenter (tests use MemoryPresenter).
  TVnGraphicControl(std::unique_ptr<Presenter> presenter, Application& app, Clock& clock);
  // Deletes every sheet, then the display (which fades the palette out).
  ~TVnGraphicControl() override;
  TVnGraphicControl(const TVnGraphicControl&) = delete;
  TVnGraphicControl& operator=(const TVnGraphicControl&) = delete;

  TVnDirectDraw& Display() { return *display_; }

  // The sheets, in the order they were made on the display.
  TVnDDSurface& ChipSheet() { return *chipSheet_; }
  TVnDDSurface& ObjectSheet() { return *objectSheet_; }
  TVnDDSurface& CharacterSheet(int s) { return *characterSheets_[static_cast<std::size_t>(s)]; }
  TVnDDSurface& PartsSheet() { return *partsSheet_; }
  TVnDDSurface& EnemySheet() { return *enemySheet_; }

  const TVnMapPatterns& Patterns() const { return patterns_; }
  const TVnGameColours& TitleColours() const { return titleColours_; }
  const TVnGameColours& MapColours() const { return mapColours_; }
  const TVnGameColours& BattleColours() const { return battleColours_; }
  // The game folder (with a trailing separator) whose pictures are loaded; empty at first.
  const std::string& LoadedFolder() const { return loadedFolder_; }

  // Outline boxes around every sprite (a display aid of the map).
  bool ShowMarkers = false;
  // Every event is drawn as a character turned to its facing.
  bool TurnEvents = false;
  // Snapshots include the hint band below the game area.
  bool SnapshotWithHint = false;

  // The game object's frame clock restart, run after blocking effects so that
  // their time never becomes movement.
  std::function<void()> OnRestartClock;

  // Loads a game folder's map patterns, palettes and pictures, then its glyph
  // caches; a folder already loaded loads nothing. Missing or short picture
  // files load as transparent pictures. A missing or short MapPatn.dat or
  // palette file throws TQFile::CantOpen or CantRead, ending the load there;
  // the folder is then not counted as loaded, so the next load tries again.
  void LoadGraphics(const std::string& folder);
  // Enemy picture Enemy<number>.dat of the loaded folder and its silhouette
  // into slot 0..4 of the enemy sheet's byte copy; other slots load nothing.
  void LoadEnemyPicture(int slot, int number);
  // Copies the enemy pictures loaded so far onto the enemy sheet.
  void UploadEnemySurface();
  // Redraws one of this object's sheets from its byte copy, or the parts sheet
  // from the program's own pictures. Every sheet's restore event.
  void UploadSurface(TVnDDSurface& surface);

  // Stores the game colours of a display mode in the palette without showing
  // them: 0 the title's, 1..3 the map's, 4 the battle's; others change nothing.
  void SelectPalette(int displayMode);
  // Fades the palette in, then restarts the frame clock.
  void FadeInAndRestartClock();

  // Sprites onto the back buffer; (x, y) is the top-left corner.
  // A 16×16 map chip 0..511, left out when wholly outside the 640×384 map area.
  void DrawChip(int x, int y, int chip, bool transparent);
  // A 32×32 map pattern 0..235 as its four chips.
  void DrawPattern(int x, int y, int pattern, bool transparent) override;
  // A screen of patterns as 40 × 24 chips in one go; chip by chip when the
  // display draws everything.
  void DrawScreenTiles(std::span<const std::uint8_t, kScreenTiles> patterns) override;
  // Object graphic 0..63 of object sheet 0 (Chr-A) or 1 (Chr-B), transparent;
  // 64..98 the map pattern of ObjectPatternTable; then the outline box when
  // both ShowMarkers and `marker` are set. No position test.
  void DrawObject(int x, int y, int graphic, int sheet, bool transparentPattern, bool marker);
  // Character 0..63 in a facing (0 up, 1 right, 2 down, 3 left) and walking
  // phase 0 or 1, transparent; 64..98 the map pattern; then the outline box
  // when ShowMarkers. Left out whole when wholly outside the map area.
  void DrawCharacter(int x, int y, int graphic, int facing, int phase, bool transparentPattern);
  // An event: as a character when `turned` or TurnEvents, else from object
  // sheet `phase` with the outline box.
  void DrawEventGraphic(int x, int y, int graphic, int facing, int phase, bool turned,
                        bool transparentPattern) override;
  // Three nested outlines around a 32×32 sprite.
  void DrawMarkerBox(int x, int y);
  // Enemy slot 0..4, or its silhouette, transparent.
  void DrawEnemy(int x, int y, int slot, bool silhouette);
  // The menu arrow, opaque.
  void DrawCursorArrow(int x, int y);
  // The skull icon in colour set 0 (normal) or 1 (inverted), opaque.
  void DrawSkullIcon(int x, int y, int colourSet);
  // The ending picture at (300, 181), transparent.
  void DrawFin();
  // The labels of the battle condition window at (520, 248), opaque.
  void DrawHpMaxMp();
  // Mark 0 (cross) or 1 (circle) of the passability aid, transparent.
  void DrawCursor(int x, int y, int which);

 private:
  // The characters' and enemies' effects, drawn through this object.
  class Screen final : public CharacterScreen {
   public:
    explicit Screen(TVnGraphicControl& owner) : owner_(owner) {}
    void LoadEnemyPicture(int slot, int number) override { owner_.LoadEnemyPicture(slot, number); }
    void UploadEnemySurface() override { owner_.UploadEnemySurface(); }
    void CopyShownToBack() override;
    void CopyBackToShown(const ScreenRect& source, int x, int y) override;
    void FillBack(const ScreenRect& rect, std::uint8_t index) override;
    void DrawEnemy(int x, int y, int slot, bool silhouette) override { owner_.DrawEnemy(x, y, slot, silhouette); }
    void Flip() override { owner_.display_->Flip(); }
    void RestartClock() override { owner_.RestartClock(); }
    Clock& EffectClock() override { return owner_.display_->GetClock(); }

   private:
    TVnGraphicControl& owner_;
  };

  explicit TVnGraphicControl(std::unique_ptr<TVnDirectDraw> display);
  std::unique_ptr<TVnDDSurface> MakeSheet(int width, int height);
  void RestartClock();
  // The byte copy a sheet is drawn from, or null for a surface without one.
  std::vector<std::uint8_t>* PixelsOf(const TVnDDSurface& surface);
  // Object sheet `sheet` (0 A, 1 B): Chr-A.dat when it exists, else Chr_A.dat.
  std::string ObjectSheetFile(const std::string& folder, int sheet) const;

  TVnMapPatterns patterns_{};
  // Counts the reads of patterns_, so that what was made from them can tell
  // they changed without comparing them.
  std::uint64_t patternsRead_ = 0;
  // The chips of the screen of patterns drawn last, and what they were made from.
  struct ScreenChips {
    std::array<std::uint8_t, kScreenTiles> tiles{};
    std::uint64_t patternsRead = 0;  // patternsRead_ when the chips were made
    std::array<TVnDDSurface::CellSource, kScreenTiles * 4> chips{};
    // Counts the times the chips were made (0: never), so the back buffer
    // knows them for the same without comparing them.
    std::uint64_t version = 0;
  };
  std::unique_ptr<ScreenChips> screenChips_ = std::make_unique<ScreenChips>();
  std::unique_ptr<TVnDirectDraw> display_;
  std::unique_ptr<TVnDDSurface> chipSheet_;
  std::unique_ptr<TVnDDSurface> objectSheet_;
  std::array<std::unique_ptr<TVnDDSurface>, kCharacterSheetCount> characterSheets_;
  std::unique_ptr<TVnDDSurface> partsSheet_;
  std::unique_ptr<TVnDDSurface> enemySheet_;
  std::vector<std::uint8_t> objectPixels_;
  std::array<std::vector<std::uint8_t>, kCharacterSheetCount> characterPixels_;
  std::vector<std::uint8_t> enemyPixels_;
  std::vector<std::uint8_t> chipPixels_;
  TVnGameColours titleColours_{};
  TVnGameColours mapColours_{};
  TVnGameColours battleColours_{};
  std::string loadedFolder_;
  Screen screen_{*this};
};

// The picture owner while a game object exists; null otherwise.
extern TVnGraphicControl* GraphicControl;

}  // namespace vn
