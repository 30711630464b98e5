// The full-screen display: 640×480 pixels of 8-bit palette indices with one
// back buffer, the palette, the off-screen surfaces of the game, their
// restore after a loss, and page flipping. Drawing goes to the back buffer;
// Flip shows it.
#pragma once

#include <cstdint>
#include <functional>
#include <array>
#include <bitset>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "player/common/zeroedbytes.h"
#include "player/display/ddpalette.h"
#include "player/display/ddsurface.h"
#include "player/platform/application.h"
#include "player/platform/clock.h"
#include "player/platform/glyphfont.h"
#include "player/platform/presenter.h"

struct SDL_Renderer;

namespace vn {

class TQDXForm;
class TVnKanjiTable;

class TVnDirectDraw {
 public:
  // The display in the form's window, shown through SDL. The form stops
  // painting its window itself while the display exists.
  TVnDirectDraw(TQDXForm& form, Clock& clock);
  // The display on any presenter (tests use MemoryPresenter). `app` tells
  // whether the program is active; `clock` times the palette effects.
  TVnDirectDraw(std::unique_ptr<Presenter> presenter, Application& app, Clock& clock);
  // Fades the palette out, leaves both buffers black and deletes the palette
  // and the display's own surfaces. Surfaces made by others that still exist
  // lose their pixels; their owners delete them.
  virtual ~TVnDirectDraw();
  TVnDirectDraw(const TVnDirectDraw&) = delete;
  TVnDirectDraw& operator=(const TVnDirectDraw&) = delete;

  // The per-frame function draws nothing while this is false. Lost surfaces
  // are restored first.
  bool CanDraw();
  // False while restoring, or when the primary is lost and cannot be restored.
  bool CheckSurfaces();
  // Restores every surface in creation order, firing their restore events.
  void RestoreSurfaces();
  bool Restoring() const { return restoring_; }

  // Shows the back buffer; the former front becomes the back buffer. Only
  // while the program is active, not while restoring, and not while the
  // display is lost.
  void Flip();
  // Before a modal dialog: the window is the dialog's until the next Flip.
  // The dialog draws DialogBackground() under itself, so the frame shown last
  // stays visible.
  void FlipToGDISurface();
  std::function<void(SDL_Renderer*)> DialogBackground();

  // Entry i of the palettes (only 0 exists) or of the surfaces in creation
  // order; null outside the list.
  TVnDDPalette* GetPalette(int i) const;
  TVnDDSurface* GetSurface(int i) const;
  int SurfaceCount() const { return static_cast<int>(surfaces_.size()); }

  TVnDDSurface* Primary() const { return primary_.get(); }
  TVnDDSurface* BackBuffer() const { return backBuffer_.get(); }
  TVnDDPalette* Palette() const { return palette_.get(); }
  // The surfaces of the text drawing: one glyph drawn on the fly (16×16), the
  // caches of double-byte (640×480) and single-byte glyphs (384×64), and the
  // three icons in both colour sets (48×32).
  TVnDDSurface* GlyphScratch() const { return glyphScratch_.get(); }
  // The double-byte cache with every cell rendered.
  TVnDDSurface* KanjiCache();
  // The single-byte cache, rendered if a build is waiting.
  TVnDDSurface* HalfCache();
  TVnDDSurface* IconSurface() const { return iconSurface_.get(); }

  // Draws TRIANGLE, DROPDOWN and SKULL into the icon surface, rows 0..15
  // normal and 16..31 inverted; also that surface's restore event.
  void DrawIcons();

  Clock& GetClock() { return clock_; }

  // Drawing everything: every drawing writes all its pixels, the map is drawn
  // chip by chip and every present shows the whole frame, as if nothing were
  // known of what changed. Off by default; what is shown is the same either way.
  void SetDrawEverything(bool everything);
  bool DrawsEverything() const { return drawEverything_; }

  // Text: Shift-JIS bytes drawn on the back buffer in cells of 8 × 16
  // (single byte) and 16 × 16 (double byte), through the drawing origin.
  // Colour set 0 is game colour 15 on 0, set 1 the reverse; the white writer
  // draws system white on black. A text whose last byte is a lead byte draws
  // what comes before it.
  void PutText(int x, int y, std::string_view text, int colourSet);
  void PutTextWhite(int x, int y, std::string_view text);
  // One character (one byte, or a lead byte and its second byte), rendered
  // without the caches. The white one leaves both spaces undrawn.
  void RenderGlyph(int x, int y, std::string_view character, int colourSet);
  void RenderGlyphWhite(int x, int y, std::string_view character);
  // Recounts the game's characters when `folder` is new, then renders both
  // caches with the current fonts (the double-byte cells as they are first
  // drawn).
  void BuildGlyphCache(const std::string& folder);
  void UploadKanjiCache();
  void UploadHalfCache();
  // The fonts of double-byte and single-byte cells (names in CP932).
  GlyphFont& FullGlyphFont() {
    FinishWaitingText();
    return fullGlyph_;
  }
  GlyphFont& HalfGlyphFont() {
    FinishWaitingText();
    return halfGlyph_;
  }
  const std::string& GetFontName() const { return fullGlyph_.Name(); }
  const std::string& GetHalfFontName() const { return halfGlyph_.Name(); }

 private:
  friend class TVnDDSurface;
  friend class TVnDDPalette;

  void AddSurface(TVnDDSurface* surface) { surfaces_.push_back(surface); }
  void RemoveSurface(TVnDDSurface* surface);
  void AddPalette(TVnDDPalette* palette) { palettes_.push_back(palette); }
  void RemovePalette(TVnDDPalette* palette);
  // Presents the front buffer through the palette as it is now.
  void ShowFront();
  void LoseSurfaces();
  bool RestorePresenter() { return presenter_->Restore(); }
  bool IsOwnSurface(const TVnDDSurface* surface) const;

  TQDXForm* form_ = nullptr;
  bool drawEverything_ = false;
  // Counts the keys made up for content nothing else describes (cellkeys.h).
  std::uint64_t keyCounter_ = 0;
  // The cell keys of the frame presented last; not valid before the first
  // present and after the presenter lost its picture.
  CellKeys shownKeys_;
  bool shownValid_ = false;
  std::vector<TRect> changedRects_;
  Application& app_;
  Clock& clock_;
  std::unique_ptr<Presenter> presenter_;
  std::vector<TVnDDPalette*> palettes_;
  std::vector<TVnDDSurface*> surfaces_;
  bool restoring_ = false;
  std::unique_ptr<TVnDDSurface> primary_;
  std::unique_ptr<TVnDDSurface> backBuffer_;
  std::unique_ptr<TVnDDSurface> glyphScratch_;
  std::unique_ptr<TVnDDSurface> kanjiCache_;
  std::unique_ptr<TVnDDSurface> halfCache_;
  std::unique_ptr<TVnDDSurface> iconSurface_;
  std::unique_ptr<TVnDDPalette> palette_;

  // Text state.
  void RenderCell(int x, int y, std::string_view character, std::uint8_t ink, std::uint8_t background);
  void BuildHalfCache();
  // Where one character of colour set 0 or 1 comes from: a glyph cache, the
  // icons, or a cell rendered on the fly (after KeepRenderedCells). Filling
  // the caches renders a double-byte cell or the single-byte cache that is
  // not there yet into them; a read-only lookup writes no surface, as it
  // runs while the back buffer's drawings are done, and renders such a
  // character on the fly instead (the same pixels).
  enum class GlyphLookup { kFillCaches, kReadOnly };
  TVnDDSurface::Glyph GlyphOf(std::string_view character, int set, GlyphLookup lookup);
  // A key for the pixels of a line of whole characters, from the key of its
  // bytes and colour set, as the caches and the cells rendered hold them now.
  std::uint64_t KeyOfText(std::uint64_t characters) const;
  // What the key of the holders was made from: the content keys of the two
  // caches and the icons, and the generation of the cells rendered.
  using TextHolders = std::array<std::uint64_t, 4>;
  mutable std::optional<TextHolders> textHolders_;
  mutable std::uint64_t textHoldersKey_ = 0;
  // Puts every character of the line (its bytes and colour set keyed by
  // `characters`) where drawing it finds it (GlyphOf, filling the caches),
  // unless that was done for the same line since the caches were built or
  // the cells rendered let go.
  void PrepareLine(std::string_view text, int set, std::uint64_t characters);
  std::array<std::uint64_t, 256> preparedLines_{};
  // Counts the builds of the glyph caches.
  std::uint64_t cacheBuilds_ = 0;
  // Before the glyph caches, the cells rendered or the fonts change: text
  // waiting on the back buffer looks its glyphs up as they are.
  void FinishWaitingText() const {
    if (backBuffer_) backBuffer_->FinishWaiting();
  }
  GlyphFont fullGlyph_;
  GlyphFont halfGlyph_;
  // The cells drawn on the fly, kept while the fonts stay the same: a text
  // drawn again each frame is rendered once.
  struct RenderedCell {
    std::array<std::uint8_t, 16 * 16> pixels;
    std::uint64_t key;
  };
  std::unordered_map<std::uint64_t, RenderedCell> renderedCells_;
  // Counts the times the cells rendered were let go: a new font, or too many.
  std::uint64_t renderedGeneration_ = 0;
  // Makes room for `upcoming` more cells; lets them all go when the fonts
  // changed. The cells kept stay where they are until then.
  void KeepRenderedCells(std::size_t upcoming);
  // The cell of one character in these colours, rendered when new.
  const RenderedCell& RenderedCellOf(std::string_view character, std::uint8_t ink, std::uint8_t background);
  // The fonts' changes the cells rendered were rendered after.
  std::uint64_t renderedFullChanges_ = 0, renderedHalfChanges_ = 0;
  ZeroedBytes kanjiShadow_{640 * 480};
  // The double-byte cells rendered since the last build.
  std::bitset<1200> kanjiRendered_;
  void RenderKanjiCell(int slot);
  ZeroedBytes halfShadow_{384 * 64};
  // Set by a glyph cache build; the single-byte cells are rendered when next
  // needed, so that opening a game does not wait for the font.
  bool halfPending_ = false;
  std::string countedFolder_;
  std::unique_ptr<TVnKanjiTable> kanjiTable_;
};

}  // namespace vn
