/*
 * Converts the game's 8-bit frames to colours and gets them on screen by one of two routes that
 * the window has fixed beforehand. Present takes in the frame and its palette, decides between the
 * whole screen and the changed parts, and hands those to a texture or to the window surface; both
 * routes convert through ConvertPart. The frame's pointer, pitch and colours are remembered, so
 * that window events and dialogs can repaint without a new frame. Repainting depends on
 * ownsWindow_ and drawnOver_, which tell whether the last frame is still what the window shows.
 */
#include "player/platform/sdlpresenter.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace vn {

namespace {

// The usual format of window surfaces and GPU textures: copies need no conversion.
constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_XRGB8888;
// Right and bottom are exclusive, as in every part that ConvertPart walks.
constexpr TRect kWholeScreen{0, 0, kScreenWidth, kScreenHeight};

// Packs an entry as 0xFFRRGGBB: red 0x12, green 0x34, blue 0x56 give 0xFF123456.
constexpr std::uint32_t Xrgb(const PaletteEntry& e) {
  return 0xFF000000u | (std::uint32_t{e.red} << 16) | (std::uint32_t{e.green} << 8) | e.blue;
}

}  // namespace

// The texture comes first: if it fails, the constructor throws before any callback holding `this`
// is registered. Window and application are kept by reference and must outlive the presenter.
SdlPresenter::SdlPresenter(SdlWindow& window, Application& app) : window_(window), app_(app) {
  if (window_.Path() == PresentPath::kRenderer && !CreateTexture()) throw std::runtime_error(SDL_GetError());
  listener_ = app_.AddEventListener([this](const SDL_Event& e) { HandleEvent(e); });
  drawnOver_ = window_.DrawnOver();
  window_.SetBackdrop([this](SDL_Renderer* r) { DrawBehindDialog(r); });
}

// Both callbacks capture `this`, so they are withdrawn before the textures they use are destroyed.
SdlPresenter::~SdlPresenter() {
  app_.RemoveEventListener(listener_);
  window_.SetBackdrop(nullptr);
  if (texture_) SDL_DestroyTexture(texture_);
  if (dialogTexture_) SDL_DestroyTexture(dialogTexture_);
}

// Replaces the current texture. On failure texture_ is null, which Present takes as lost and
// Restore as a reason to try again.
bool SdlPresenter::CreateTexture() {
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = SDL_CreateTexture(window_.Renderer(), kTextureFormat, SDL_TEXTUREACCESS_STREAMING, kScreenWidth,
                               kScreenHeight);
  if (!texture_) return false;
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
  // A new texture shows black until the next frame, which is uploaded whole.
  textureBlank_ = true;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
    // Filled row by row, since the pitch may be larger than four bytes times the width.
    for (int y = 0; y < kScreenHeight; ++y) {
      std::fill_n(reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + y * pitch), kScreenWidth,
                  0xFF000000u);
    }
    SDL_UnlockTexture(texture_);
  }
  return true;
}

void SdlPresenter::Present(const PresentedFrame& frame) {
  // A message or dialog drawn over the window since the frame before counts
  // as the window taken away.
  const bool hadWindow = ownsWindow_ && drawnOver_ == window_.DrawnOver();
  ownsWindow_ = true;
  drawnOver_ = window_.DrawnOver();
  if (dialogTexture_) {
    SDL_DestroyTexture(dialogTexture_);
    dialogTexture_ = nullptr;
  }
  // Only the pointer is kept, not a copy: the pixels must stay readable until the next Present,
  // because repaints and dialogs read them again.
  shownPixels_ = frame.pixels;
  shownPitch_ = frame.pitch;
  // Equal non-zero counts skip the comparison. A count of 0 never matches, so the palettes are
  // then compared byte by byte.
  const bool sameCount = frame.paletteChanges != 0 && frame.paletteChanges == shownPaletteChanges_;
  shownPaletteChanges_ = frame.paletteChanges;
  const bool newColours =
      !sameCount && std::memcmp(frame.palette.data(), shownPalette_.data(), sizeof shownPalette_) != 0;
  if (newColours) {
    std::copy(frame.palette.begin(), frame.palette.end(), shownPalette_.begin());
    for (std::size_t i = 0; i < 256; ++i) shownColours_[i] = Xrgb(frame.palette[i]);
    // No surface has format 0, so this forces DrawToWindowSurface to map the new colours.
    mappedFormat_ = 0;
  }
  if (window_.Path() == PresentPath::kRenderer && !texture_) return;  // lost: shown again once restored
  // A palette change, a window that a dialog had or a new texture shows the
  // whole frame again; otherwise only what the display says changed.
  const bool whole = !hadWindow || newColours || (window_.Path() == PresentPath::kRenderer && textureBlank_);
  const std::span<const TRect> parts = whole ? std::span<const TRect>(&kWholeScreen, 1) : frame.changed;
  // Nothing changed and the window still holds the last frame, so there is nothing to convert or
  // show.
  if (parts.empty()) return;
  if (window_.Path() == PresentPath::kRenderer) {
    UploadToTexture(parts);
    textureBlank_ = false;
    Show();
  } else if (!DrawToWindowSurface(parts, !hadWindow)) {
    // Nothing or only part reached the window: the next frame is sent whole
    // rather than only where it differs from a frame the window never got.
    ownsWindow_ = false;
  }
}

// `out` is where the part's own top left pixel goes, not that of the screen. With scale 3, a part
// from x 10 to 20 gives rows of 30 pixels (120 bytes), and its second source row starts 3 * pitch
// bytes further on.
void SdlPresenter::ConvertPart(const TRect& part, const std::uint32_t* colours, std::uint8_t* out, int pitch,
                               int scale) const {
  const int width = (part.right - part.left) * scale;
  for (int y = part.top; y < part.bottom; ++y) {
    const std::uint8_t* src = shownPixels_ + static_cast<std::ptrdiff_t>(y) * shownPitch_;
    std::uint8_t* row = out + static_cast<std::ptrdiff_t>(y - part.top) * scale * pitch;
    auto* dst = reinterpret_cast<std::uint32_t*>(row);
    if (scale == 1) {
      for (int x = part.left; x < part.right; ++x) *dst++ = colours[src[x]];
    } else {
      for (int x = part.left; x < part.right; ++x) dst = std::fill_n(dst, scale, colours[src[x]]);
    }
    // The first output row is finished, so the other scale - 1 rows are plain copies of it.
    for (int k = 1; k < scale; ++k) std::memcpy(row + k * pitch, row, static_cast<std::size_t>(width) * 4);
  }
}

void SdlPresenter::UploadToTexture(std::span<const TRect> parts) {
  for (const TRect& part : parts) {
    const SDL_Rect rect{part.left, part.top, part.right - part.left, part.bottom - part.top};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, &rect, &pixels, &pitch) != 0) continue;
    ConvertPart(part, shownColours_.data(), static_cast<std::uint8_t*>(pixels), pitch, 1);
    SDL_UnlockTexture(texture_);
  }
}

// `changed` is ignored when the whole window is drawn, so repaints may pass an empty list. The
// result is true only if SDL accepted every update.
bool SdlPresenter::DrawToWindowSurface(std::span<const TRect> changed, bool wholeWindow) {
  // Asked for on each call, because SDL replaces the surface when the window is resized.
  SDL_Surface* surface = SDL_GetWindowSurface(window_.Window());
  if (!surface || !shownPixels_) return false;
  // The size is compared too, since a new surface may lie at the old one's address.
  if (surface != drawnSurface_ || surface->w != drawnWidth_ || surface->h != drawnHeight_) wholeWindow = true;
  const std::span<const TRect> parts = wholeWindow ? std::span<const TRect>(&kWholeScreen, 1) : changed;
  if (mappedFormat_ != surface->format->format) {
    for (std::size_t i = 0; i < 256; ++i) {
      const std::uint32_t c = shownColours_[i];
      mappedColours_[i] = SDL_MapRGB(surface->format, static_cast<Uint8>(c >> 16), static_cast<Uint8>(c >> 8),
                                     static_cast<Uint8>(c));
    }
    mappedFormat_ = surface->format->format;
  }
  const std::array<std::uint32_t, 256>& colours = mappedColours_;
  const SDL_Rect fit = [&] {
    if (surface->w < kScreenWidth || surface->h < kScreenHeight) {
      // Smaller than the game: shrunk to fit, keeping the shape.
      const int w = std::min(surface->w, surface->h * kScreenWidth / kScreenHeight);
      const int h = w * kScreenHeight / kScreenWidth;
      return SDL_Rect{(surface->w - w) / 2, (surface->h - h) / 2, w, h};
    }
    // The smaller whole factor wins: a surface 3 times as wide but 2.5 times as high as the game
    // gives 2, and the rest becomes black borders.
    const int scale = std::min(surface->w / kScreenWidth, surface->h / kScreenHeight);
    return SDL_Rect{(surface->w - kScreenWidth * scale) / 2, (surface->h - kScreenHeight * scale) / 2,
                    kScreenWidth * scale, kScreenHeight * scale};
  }();
  // A shrunk picture is always narrower than kScreenWidth, so the width alone tells that `fit` is
  // a whole multiple.
  const bool direct = surface->format->BytesPerPixel == 4 && fit.w >= kScreenWidth;
  // A partial direct draw must not clear, or the unchanged parts would vanish. The other route
  // redraws the full frame anyway. The fill comes before the lock, as SDL's fills and blits need
  // an unlocked surface.
  if (wholeWindow || !direct) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  if (direct) {
    const int scale = fit.w / kScreenWidth;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    for (const TRect& part : parts) {
      // With fit.x 100, part.left 10 and scale 2 the part starts at column 120, byte 480 of its
      // row.
      auto* out = static_cast<std::uint8_t*>(surface->pixels) + (fit.y + part.top * scale) * surface->pitch +
                  (fit.x + part.left * scale) * 4;
      ConvertPart(part, colours.data(), out, surface->pitch, scale);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  } else {
    // A window format of other than 32 bits, or a window smaller than the
    // game: converted once more by SDL's scaled copy.
    SDL_Surface* frame =
        SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, kTextureFormat);
    if (!frame) return false;
    ConvertPart(kWholeScreen, shownColours_.data(), static_cast<std::uint8_t*>(frame->pixels), frame->pitch, 1);
    // A copy, because SDL writes the clipped rectangle back into it.
    SDL_Rect target = fit;
    SDL_BlitScaled(frame, nullptr, surface, &target);
    SDL_FreeSurface(frame);
    // The whole picture was redrawn, and for a shrunk one the factor computed below would be 0, so
    // the parts cannot be sent singly.
    wholeWindow = true;
  }
  drawnSurface_ = surface;
  drawnWidth_ = surface->w;
  drawnHeight_ = surface->h;
  if (wholeWindow) return SDL_UpdateWindowSurface(window_.Window()) == 0;
  const int scale = fit.w / kScreenWidth;
  // Parts go out in batches without allocating: 150 parts are sent as 64, 64 and 22.
  std::array<SDL_Rect, 64> rects;
  std::size_t count = 0;
  bool sent = true;
  for (const TRect& part : parts) {
    rects[count++] = {fit.x + part.left * scale, fit.y + part.top * scale, (part.right - part.left) * scale,
                      (part.bottom - part.top) * scale};
    if (count == rects.size()) {
      // The call stands before `&& sent`, so a failed batch does not keep later ones from being
      // sent.
      sent = SDL_UpdateWindowSurfaceRects(window_.Window(), rects.data(), static_cast<int>(count)) == 0 && sent;
      count = 0;
    }
  }
  if (count > 0) sent = SDL_UpdateWindowSurfaceRects(window_.Window(), rects.data(), static_cast<int>(count)) == 0 && sent;
  return sent;
}

// Clearing matters because the back buffer is undefined after a present. The copy fills the
// logical size that SdlWindow sets, whose integer scaling centres it.
void SdlPresenter::Show() {
  SDL_Renderer* r = window_.Renderer();
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  SDL_RenderCopy(r, texture_, nullptr, nullptr);
  SDL_RenderPresent(r);
}

// Only copies the picture; clearing before and presenting after are left to the caller.
void SdlPresenter::DrawBehindDialog(SDL_Renderer* renderer) {
  if (!renderer) return;
  SDL_Texture* texture = texture_;
  if (window_.Path() == PresentPath::kWindowSurface) {
    // The frame lives in the window surface, which the dialog draws over: it
    // gets a texture of its own until the game shows its next frame.
    if (!dialogTexture_ || dialogRenderer_ != renderer) {
      if (dialogTexture_) SDL_DestroyTexture(dialogTexture_);
      dialogTexture_ = SDL_CreateTexture(renderer, kTextureFormat, SDL_TEXTUREACCESS_STREAMING, kScreenWidth,
                                         kScreenHeight);
      dialogRenderer_ = renderer;
      void* pixels = nullptr;
      int pitch = 0;
      if (dialogTexture_ && shownPixels_ && SDL_LockTexture(dialogTexture_, nullptr, &pixels, &pitch) == 0) {
        ConvertPart(kWholeScreen, shownColours_.data(), static_cast<std::uint8_t*>(pixels), pitch, 1);
        SDL_UnlockTexture(dialogTexture_);
      }
    }
    texture = dialogTexture_;
  }
  if (!texture) return;
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) return;
  // At least 1, so a small output never gets an empty rectangle: if it is 100 pixels narrower than
  // the game, x is -50 and the picture overhangs both sides equally.
  const int scale = std::max(1, std::min(w / kScreenWidth, h / kScreenHeight));
  const SDL_Rect dst{(w - kScreenWidth * scale) / 2, (h - kScreenHeight * scale) / 2, kScreenWidth * scale,
                     kScreenHeight * scale};
  SDL_RenderCopy(renderer, texture, nullptr, &dst);
}

// The surface route has no texture to lose. On the other, CreateTexture runs only when none is
// left.
bool SdlPresenter::Restore() {
  return window_.Path() == PresentPath::kWindowSurface || texture_ != nullptr || CreateTexture();
}

void SdlPresenter::HandleEvent(const SDL_Event& event) {
  // The surface route has a renderer too, but its frame does not live there, so renderer resets do
  // not concern it.
  const bool onRenderer = window_.Path() == PresentPath::kRenderer;
  if (event.type == SDL_RENDER_DEVICE_RESET && onRenderer) {
    // Every texture of the renderer is gone; a new one is made at once, or by
    // Restore when the device is not back yet.
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    // A failure is not handled here: texture_ stays null and Present shows nothing until Restore
    // succeeds.
    CreateTexture();
    NotifyLoss();
  } else if (event.type == SDL_RENDER_TARGETS_RESET && onRenderer) {
    NotifyLoss();
  } else if (event.type == SDL_WINDOWEVENT && ownsWindow_ && drawnOver_ == window_.DrawnOver() &&
             (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
    // Reached only while the window still holds our frame; otherwise a repaint would cover a
    // dialog.
    if (!onRenderer) {
      DrawToWindowSurface({}, true);
    } else if (texture_) {
      Show();
    }
  }
}

}  // namespace vn
