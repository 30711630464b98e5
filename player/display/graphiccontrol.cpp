/*
 * Reads a game folder's pictures into byte copies in memory and keeps the display's sheets filled
 * from them. Each picture goes from its file through an image buffer into a byte vector, and
 * UploadSurface carries that vector to the matching surface, both after a load and when a surface
 * is restored. Enemy pictures need two calls: LoadEnemyPicture changes only the bytes, and
 * UploadEnemySurface makes them drawable. The nested Screen passes the copies and fills of the
 * effects on to the display's two buffers.
 */
#include "player/display/graphiccontrol.h"

#include <cstring>

#include "player/common/helpers.h"
#include "player/display/imagebuffer.h"
#include "player/display/partssheet.h"
#include "player/platform/dxform.h"
#include "player/platform/gamefile.h"

namespace vn {

// The class's constructors and destructor leave this pointer alone; whoever makes the owner has to
// set and clear it.
TVnGraphicControl* GraphicControl = nullptr;

namespace {

constexpr int kCharacterKind = 0;
constexpr int kCharacterSetKind = 1;
constexpr int kMapChipKind = 2;
constexpr int kEnemyKind = 3;

// With 16 characters to a sheet, n / 16 stays within 0..3, the four character sheets.
constexpr int kCharacterCount = 64;
constexpr int kEnemyWidth = 80;
constexpr int kEnemyHeight = 96;

// Filled with index 0, so a sheet restored before any load still gets defined pixels.
std::vector<std::uint8_t> SheetBytes(int width, int height) {
  return std::vector<std::uint8_t>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
}

PixelSheet SheetOf(std::vector<std::uint8_t>& bytes, int width) { return {bytes, width}; }

}  // namespace

TVnGraphicControl::TVnGraphicControl(TQDXForm& form, Clock& clock)
    : TVnGraphicControl(std::make_unique<TVnDirectDraw>(form, clock)) {}

TVnGraphicControl::TVnGraphicControl(std::unique_ptr<Presenter> presenter, Application& app, Clock& clock)
    : TVnGraphicControl(std::make_unique<TVnDirectDraw>(std::move(presenter), app, clock)) {}

TVnGraphicControl::TVnGraphicControl(std::unique_ptr<TVnDirectDraw> display)
    : display_(std::move(display)),
      objectPixels_(SheetBytes(kPictureSheetWidth, kPictureSheetHeight)),
      enemyPixels_(SheetBytes(kEnemySheetWidth, kEnemySheetHeight)),
      chipPixels_(SheetBytes(kPictureSheetWidth, kPictureSheetHeight)) {
  // One byte per pixel: 512 × 256 makes 131,072 bytes for each sheet.
  for (auto& pixels : characterPixels_) pixels = SheetBytes(kPictureSheetWidth, kPictureSheetHeight);
  // The order of making is the order of restoring after a loss.
  chipSheet_ = MakeSheet(kPictureSheetWidth, kPictureSheetHeight);
  objectSheet_ = MakeSheet(kPictureSheetWidth, kPictureSheetHeight);
  for (auto& sheet : characterSheets_) sheet = MakeSheet(kPictureSheetWidth, kPictureSheetHeight);
  partsSheet_ = MakeSheet(kPartsSheetWidth, kPartsSheetHeight);
  // Drawn at once because its pictures do not come from a game folder, and LoadGraphics never
  // uploads it.
  UploadSurface(*partsSheet_);
  enemySheet_ = MakeSheet(kEnemySheetWidth, kEnemySheetHeight);
  SetCharacterScreen(&screen_);
}

TVnGraphicControl::~TVnGraphicControl() {
  // Another owner may have registered its own screen since; that one must stay.
  if (GetCharacterScreen() == &screen_) SetCharacterScreen(nullptr);
  // The sheets go in the reverse order of making and before the display, whose destructor then
  // finds none of them left to detach.
  enemySheet_.reset();
  partsSheet_.reset();
  for (auto it = characterSheets_.rbegin(); it != characterSheets_.rend(); ++it) it->reset();
  objectSheet_.reset();
  chipSheet_.reset();
  display_.reset();
}

std::unique_ptr<TVnDDSurface> TVnGraphicControl::MakeSheet(int width, int height) {
  auto sheet = std::make_unique<TVnDDSurface>(*display_, width, height);
  // UploadSurface recognises a sheet by its address, so this event draws nothing until the sheet
  // is stored in its member. The captured `this` means a sheet must not outlive this object.
  sheet->OnRestore = [this](TVnDDSurface& s) { UploadSurface(s); };
  return sheet;
}

std::string TVnGraphicControl::ObjectSheetFile(const std::string& folder, int sheet) const {
  // Sheet 0 gives Chr-A.dat and sheet 1 gives Chr-B.dat. The name with the underscore is returned
  // without a test, so the file it names may be missing.
  const std::string letter(1, static_cast<char>('A' + sheet));
  const std::string hyphen = FindGameFile(folder, "Chr-" + letter + ".dat");
  return IsRegularFile(hyphen) ? hyphen : folder + "Chr_" + letter + ".dat";
}

void TVnGraphicControl::LoadGraphics(const std::string& folder) {
  const std::string path = AddTrailingBackslash(folder);
  // Compared after the trailing backslash is added, so a folder given with or without it counts as
  // the same one.
  if (path == loadedFolder_) return;
  // Recorded only once all is loaded, so that a failed load is tried again.
  loadedFolder_.clear();

  ++patternsRead_;  // before: a read that fails may leave them half changed
  // These four reads can throw. They come before any picture is touched, so a failure leaves the
  // old pictures in place, though patterns and colours may already be new.
  ReadMapPatterns(FindGameFile(path, "MapPatn.dat"), patterns_);
  ReadPaletteFile(FindGameFile(path, "OpnTitle.rgb"), titleColours_);
  ReadPaletteFile(FindGameFile(path, "Palet.dat"), mapColours_);
  ReadPaletteFile(FindGameFile(path, "Palet2.dat"), battleColours_);
  display_->Palette()->SetGameColours(mapColours_);

  auto buffer = std::make_unique<TVnImageBuffer>();
  for (int sheet = 0; sheet < 2; ++sheet) {
    LoadImageSet(*buffer, ObjectSheetFile(path, sheet), kCharacterSetKind);
    // Sheet A takes the upper half from y 0, sheet B the lower half from y 128.
    CopyGrid(*buffer, SheetOf(objectPixels_, kPictureSheetWidth), 0, sheet * 128);
  }
  // Sheet s: characters 16s..16s+7 across its top half, 16s+8..16s+15 across its bottom half.
  for (int n = 0; n < kCharacterCount; ++n) {
    // Character 27, for example, goes to sheet 27 / 16 = 1, at x = 64 * 3 = 192 and y = 128 * (3 %
    // 2) = 128.
    LoadImageSet(*buffer, path + "Chr" + IntToStr2(n) + ".dat", kCharacterKind);
    CopyGrid(*buffer, SheetOf(characterPixels_[static_cast<std::size_t>(n / 16)], kPictureSheetWidth),
             64 * (n % 8), 128 * ((n / 8) % 2));
  }
  LoadImageSet(*buffer, path + "MapChip.dat", kMapChipKind);
  CopyGrid(*buffer, SheetOf(chipPixels_, kPictureSheetWidth), 0, 0);

  // The surfaces are refreshed only after all files are read. The enemy sheet is not among them,
  // as its slots are loaded one by one.
  UploadSurface(*objectSheet_);
  for (auto& sheet : characterSheets_) UploadSurface(*sheet);
  UploadSurface(*chipSheet_);

  display_->BuildGlyphCache(path);
  loadedFolder_ = path;
}

void TVnGraphicControl::LoadEnemyPicture(int slot, int number) {
  if (slot < 0 || slot >= kEnemySlots) return;
  auto buffer = std::make_unique<TVnImageBuffer>();
  // Before any folder is loaded there is no picture to load, whatever the current folder holds.
  const std::string file = loadedFolder_.empty() ? "" : loadedFolder_ + "Enemy" + IntToStr2(number) + ".dat";
  LoadImageSet(*buffer, file, kEnemyKind);
  const PixelSheet sheet = SheetOf(enemyPixels_, kEnemySheetWidth);
  // Slot 2 puts its picture at (160, 0) and its silhouette at (160, 96). MakeSilhouette changes
  // the buffer itself, so the picture has to be copied out first.
  CopyFrame(*buffer, sheet, kEnemyWidth * slot, 0, 0);
  MakeSilhouette(*buffer);
  CopyFrame(*buffer, sheet, kEnemyWidth * slot, kEnemyHeight, 0);
}

void TVnGraphicControl::UploadEnemySurface() { UploadSurface(*enemySheet_); }

std::vector<std::uint8_t>* TVnGraphicControl::PixelsOf(const TVnDDSurface& surface) {
  if (&surface == objectSheet_.get()) return &objectPixels_;
  if (&surface == enemySheet_.get()) return &enemyPixels_;
  if (&surface == chipSheet_.get()) return &chipPixels_;
  for (std::size_t s = 0; s < characterSheets_.size(); ++s) {
    if (&surface == characterSheets_[s].get()) return &characterPixels_[s];
  }
  // The parts sheet ends up here too, having no byte copy; UploadSurface therefore deals with it
  // before asking.
  return nullptr;
}

void TVnGraphicControl::UploadSurface(TVnDDSurface& surface) {
  if (&surface == partsSheet_.get()) {
    DrawPartsSheet(surface);
    return;
  }
  const std::vector<std::uint8_t>* pixels = PixelsOf(surface);
  if (!pixels) return;
  SurfaceLock lock(surface);
  // A surface that cannot be locked keeps what it has. The byte copy is untouched, so a later
  // restore event can still draw it.
  if (!lock) return;
  // Every copy has its sheet's width and height.
  const auto width = static_cast<std::size_t>(surface.Width());
  for (std::int32_t y = 0; y < surface.Height(); ++y) {
    // Copied row by row, because the surface's rows may lie further apart in memory than the
    // tightly packed rows of the copy.
    std::memcpy(lock.Row(y), pixels->data() + static_cast<std::size_t>(y) * width, width);
  }
}

void TVnGraphicControl::SelectPalette(int displayMode) {
  // 0 the title, 1..3 the title menu, the map and the command menu, 4 the battle.
  const TVnGameColours* colours = nullptr;
  if (displayMode == 0) {
    colours = &titleColours_;
  } else if (displayMode >= 1 && displayMode <= 3) {
    colours = &mapColours_;
  } else if (displayMode == 4) {
    colours = &battleColours_;
  }
  if (colours) display_->Palette()->SetGameColours(*colours);
}

void TVnGraphicControl::FadeInAndRestartClock() {
  display_->Palette()->FadeIn();
  RestartClock();
}

void TVnGraphicControl::RestartClock() {
  // The callback may be unset; calling an empty std::function would throw.
  if (OnRestartClock) OnRestartClock();
}

// After a Flip the back buffer holds the former front picture, so an effect that redraws only part
// of the screen first needs the shown one copied back.
void TVnGraphicControl::Screen::CopyShownToBack() {
  TVnDirectDraw& d = *owner_.display_;
  d.BackBuffer()->BltFastAll(0, 0, *d.Primary(), false);
}

void TVnGraphicControl::Screen::CopyBackToShown(const ScreenRect& source, int x, int y) {
  TVnDirectDraw& d = *owner_.display_;
  // Writes to the front surface directly instead of swapping, so the back buffer keeps its picture
  // for further copies.
  d.Primary()->BltFastRect(x, y, *d.BackBuffer(), {source.Left, source.Top, source.Right, source.Bottom}, false);
}

void TVnGraphicControl::Screen::FillBack(const ScreenRect& rect, std::uint8_t index) {
  owner_.display_->BackBuffer()->FillRect({rect.Left, rect.Top, rect.Right, rect.Bottom}, index);
}

}  // namespace vn
