// The display's text drawing: the two glyph caches, drawing texts through
// them, and drawing characters on the fly.
#include <cstring>
#include <utility>

#include "player/display/directdraw.h"
#include "player/display/kanjitable.h"

namespace vn {

namespace {

constexpr std::uint8_t kInk = 25;         // game colour 15
constexpr std::uint8_t kBackground = 10;  // game colour 0
constexpr std::uint8_t kWhite = 255;
constexpr std::uint8_t kBlack = 0;
constexpr int kKanjiCells = 1200;
constexpr int kKanjiColumns = 40;
constexpr int kHalfColumns = 48;
constexpr int kKanjiShadowWidth = 640;
constexpr int kHalfShadowWidth = 384;
constexpr std::size_t kMostRenderedCells = 1024;
// The kind of drawing in the keys of text.
constexpr std::uint64_t kTextKey = 0x5445585442595431u;

bool IsIconCode(unsigned char lead, unsigned char trail) {
  return lead == 0xEB && trail >= 0xBE && trail <= 0xC0;
}

// Calls `each(character)` for every character of the text; a last lead byte
// without its second byte ends the walk.
template <typename Fn>
void WalkText(std::string_view text, Fn each) {
  for (std::size_t i = 0, bytes = 0; i < text.size(); i += bytes) {
    bytes = CharacterBytes(text, i);
    if (bytes == 0) return;
    each(text.substr(i, bytes));
  }
}

// A key of the characters' bytes in one colour set.
std::uint64_t KeyOfCharacters(std::string_view text, int set) {
  const std::span bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  return MixKey(KeyOfBytes(bytes, static_cast<std::int32_t>(text.size())), static_cast<std::uint64_t>(set));
}

}  // namespace

void TVnDirectDraw::KeepRenderedCells(std::size_t upcoming) {
  if (fullGlyph_.Changes() != renderedFullChanges_ || halfGlyph_.Changes() != renderedHalfChanges_ ||
      renderedCells_.size() + upcoming > kMostRenderedCells) {
    FinishWaitingText();
    renderedCells_.clear();
    ++renderedGeneration_;
    renderedFullChanges_ = fullGlyph_.Changes();
    renderedHalfChanges_ = halfGlyph_.Changes();
  }
}

const TVnDirectDraw::RenderedCell& TVnDirectDraw::RenderedCellOf(std::string_view character, std::uint8_t ink,
                                                                 std::uint8_t background) {
  const bool full = character.size() == 2;
  const int width = full ? 16 : 8;
  GlyphFont& font = full ? fullGlyph_ : halfGlyph_;
  const std::uint64_t name = static_cast<std::uint64_t>(static_cast<unsigned char>(character[0])) << 24 |
                             (full ? static_cast<std::uint64_t>(static_cast<unsigned char>(character[1])) << 16 : 0) |
                             static_cast<std::uint64_t>(full) << 32 | static_cast<std::uint64_t>(ink) << 8 | background;
  auto [cell, made] = renderedCells_.try_emplace(name);
  if (made) {
    font.Render(character, width, cell->second.pixels.data(), width, ink, background);
    cell->second.key = KeyOfBytes(std::span(cell->second.pixels.data(), static_cast<std::size_t>(width * 16)), width);
  }
  return cell->second;
}

void TVnDirectDraw::RenderCell(int x, int y, std::string_view character, std::uint8_t ink,
                               std::uint8_t background) {
  if (!glyphScratch_->Exists()) return;  // where the cell would be drawn
  KeepRenderedCells(1);
  const int width = character.size() == 2 ? 16 : 8;
  const RenderedCell& cell = RenderedCellOf(character, ink, background);
  backBuffer_->BltBytes(x, y, cell.pixels.data(), width, 16, width, cell.key);
}

TVnDDSurface::Glyph TVnDirectDraw::GlyphOf(std::string_view character, int set, GlyphLookup lookup) {
  const auto at = [](const TVnDDSurface& s, int x, int y) { return TVnDDSurface::Glyph{s.Row(y) + x, s.pitch_}; };
  const bool fill = lookup == GlyphLookup::kFillCaches;
  const auto b = static_cast<unsigned char>(character[0]);
  if (character.size() == 2) {
    const auto t = static_cast<unsigned char>(character[1]);
    if (IsIconCode(b, t) && iconSurface_ && iconSurface_->Exists()) {
      return at(*iconSurface_, (t - 0xBE) * 16, set * 16);
    }
    const int slot = kanjiTable_->Slot(b, t);
    if (set == 0 && slot >= 0 && slot < kKanjiCells && kanjiCache_ && kanjiCache_->Exists()) {
      const auto bit = static_cast<std::size_t>(slot);
      if (fill && !kanjiRendered_.test(bit)) RenderKanjiCell(slot);
      if (kanjiRendered_.test(bit)) return at(*kanjiCache_, slot % kKanjiColumns * 16, slot / kKanjiColumns * 16);
    }
  } else if (b >= 0x20 && b <= 0x7F && halfCache_ && halfCache_->Exists()) {
    if (fill) HalfCache();  // built when first needed
    const int k = b - 32;
    if (!halfPending_) return at(*halfCache_, k % kHalfColumns * 8, set * 32 + k / kHalfColumns * 16);
  }
  const int width = character.size() == 2 ? 16 : 8;
  return {RenderedCellOf(character, set == 0 ? kInk : kBackground, set == 0 ? kBackground : kInk).pixels.data(),
          width};
}

std::uint64_t TVnDirectDraw::KeyOfText(std::uint64_t characters) const {
  // The characters name their pixels, as long as what holds them stays the
  // same: the caches' content and the cells rendered. Their key is made
  // again only when one of those changed, which is seldom.
  const TextHolders now{kanjiCache_->ContentKey(), halfCache_->ContentKey(), iconSurface_->ContentKey(),
                        renderedGeneration_};
  if (now != textHolders_) {
    textHolders_ = now;
    textHoldersKey_ = MixKey(MixKey(MixKey(now[0], now[1]), MixKey(now[2], now[3])), kTextKey);
  }
  return MixKey(textHoldersKey_, characters);
}

void TVnDirectDraw::PrepareLine(std::string_view text, int set, std::uint64_t characters) {
  const std::uint64_t line = MixKey(MixKey(characters, renderedGeneration_), cacheBuilds_) | 1;  // 0 is an empty entry
  // Two ways a set, the one met last first: a screen's lines rarely meet
  // three to a set.
  std::uint64_t* way = &preparedLines_[(line >> 1) % (preparedLines_.size() / 2) * 2];
  if (way[0] == line) return;
  if (way[1] == line) {
    std::swap(way[0], way[1]);
    return;
  }
  WalkText(text, [&](std::string_view c) { GlyphOf(c, set, GlyphLookup::kFillCaches); });
  way[1] = way[0];
  way[0] = line;
}

void TVnDirectDraw::RenderGlyph(int x, int y, std::string_view character, int colourSet) {
  if (colourSet == 0) {
    RenderCell(x, y, character, kInk, kBackground);
  } else {
    RenderCell(x, y, character, kBackground, kInk);
  }
}

void TVnDirectDraw::RenderGlyphWhite(int x, int y, std::string_view character) {
  if (character == " " || character == "\x81\x40") return;
  RenderCell(x, y, character, kWhite, kBlack);
}

void TVnDirectDraw::PutText(int x, int y, std::string_view text, int colourSet) {
  const int set = colourSet == 0 ? 0 : 1;
  if (backBuffer_->Tracked() && text.size() <= kMostRenderedCells / 2) {
    // The line as one drawing, keyed by its characters: drawn again
    // unchanged, it looks no glyph up and touches no pixels.
    KeepRenderedCells(text.size());
    const std::string_view line = text.substr(0, WholeCharacterBytes(text));
    if (line.empty()) return;
    const std::uint64_t characters = KeyOfCharacters(line, set);
    PrepareLine(line, set, characters);
    if (backBuffer_->BltText(x, y, line, set, KeyOfText(characters))) return;
  }
  // Each character drawn or left out on its own: when drawing everything, or
  // for a line that reaches off the surface.
  WalkText(text, [&](std::string_view c) {
    KeepRenderedCells(1);
    GlyphOf(c, set, GlyphLookup::kFillCaches);
    backBuffer_->BltText(x, y, c, set, KeyOfText(KeyOfCharacters(c, set)));
    x += static_cast<int>(c.size()) * 8;
  });
}

void TVnDirectDraw::PutTextWhite(int x, int y, std::string_view text) {
  bool stopped = false;
  WalkText(text, [&](std::string_view c) {
    if (stopped) return;
    const auto b = static_cast<unsigned char>(c[0]);
    if (c.size() == 2 && IsIconCode(b, static_cast<unsigned char>(c[1]))) {
      // Written straight into the back buffer, without the drawing origin:
      // white text is drawn at the end of a frame, when the origin is (0, 0).
      glyphScratch_->BltFastRect(0, 0, *iconSurface_, Bounds((static_cast<unsigned char>(c[1]) - 0xBE) * 16, 0, 16, 16),
                                 false);
      if (!glyphScratch_->Exists()) {
        stopped = true;
        return;
      }
      backBuffer_->BltTwoTone(x, y, *glyphScratch_, TRect{0, 0, 16, 16});
      x += 16;
      return;
    }
    RenderGlyphWhite(x, y, c);
    x += c.size() == 2 ? 16 : 8;
  });
}

void TVnDirectDraw::BuildGlyphCache(const std::string& folder) {
  FinishWaitingText();
  ++cacheBuilds_;
  if (folder != countedFolder_) {
    // A failed count leaves the folder uncounted, so the next load tries again.
    countedFolder_.clear();
    kanjiTable_->Build(folder);
    countedFolder_ = folder;
  }
  // The double-byte cells are rendered when first drawn: most are never
  // needed, and rendering all of them would hold up the first frame.
  kanjiRendered_.reset();
  halfPending_ = true;
}

void TVnDirectDraw::RenderKanjiCell(int slot) {
  FinishWaitingText();
  kanjiRendered_.set(static_cast<std::size_t>(slot));
  const int x = slot % kKanjiColumns * 16, y = slot / kKanjiColumns * 16;
  std::uint8_t* cell = kanjiShadow_.data() + y * kKanjiShadowWidth + x;
  fullGlyph_.Render(kanjiTable_->GetSortedCode(slot), 16, cell, kKanjiShadowWidth, kInk, kBackground);
  SurfaceLock lock(*kanjiCache_);
  if (!lock) return;
  for (int row = 0; row < 16; ++row) std::memcpy(lock.Row(y + row) + x, cell + row * kKanjiShadowWidth, 16);
}

TVnDDSurface* TVnDirectDraw::KanjiCache() {
  for (int k = 0; k < kKanjiCells; ++k) {
    if (!kanjiRendered_.test(static_cast<std::size_t>(k))) RenderKanjiCell(k);
  }
  return kanjiCache_.get();
}

TVnDDSurface* TVnDirectDraw::HalfCache() {
  if (halfPending_) BuildHalfCache();
  return halfCache_.get();
}

void TVnDirectDraw::BuildHalfCache() {
  FinishWaitingText();
  halfPending_ = false;
  for (int c = 0x20; c <= 0x7F; ++c) {
    const int k = c - 32;
    const char character[1] = {static_cast<char>(c)};
    std::uint8_t* cell = halfShadow_.data() + (k / kHalfColumns * 16) * kHalfShadowWidth + k % kHalfColumns * 8;
    halfGlyph_.Render(std::string_view(character, 1), 8, cell, kHalfShadowWidth, kInk, kBackground);
  }
  for (int row = 0; row < 32; ++row) {
    for (int col = 0; col < kHalfShadowWidth; ++col) {
      const std::uint8_t v = halfShadow_[static_cast<std::size_t>(row * kHalfShadowWidth + col)];
      halfShadow_[static_cast<std::size_t>((row + 32) * kHalfShadowWidth + col)] = v == kBackground ? kInk : kBackground;
    }
  }
  UploadHalfCache();
}

namespace {

void UploadShadow(TVnDDSurface& surface, std::span<const std::uint8_t> shadow, int width, int height) {
  SurfaceLock lock(surface);
  if (!lock) return;
  const SurfaceDescription& d = lock.Description();
  for (int row = 0; row < height; ++row) {
    std::memcpy(d.pixels + row * d.pitch, shadow.data() + row * width, static_cast<std::size_t>(width));
  }
}

}  // namespace

void TVnDirectDraw::UploadKanjiCache() { UploadShadow(*kanjiCache_, kanjiShadow_, kKanjiShadowWidth, 480); }

void TVnDirectDraw::UploadHalfCache() { UploadShadow(*halfCache_, halfShadow_, kHalfShadowWidth, 64); }

}  // namespace vn
