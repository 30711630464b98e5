#include "player/platform/sdlpresenter.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace vn {

namespace {

// The usual format of window surfaces and GPU textures: copies need no conversion.
constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_XRGB8888;
constexpr ChangedBand kWholeScreen{0, 0, kScreenWidth, kScreenHeight};

constexpr std::uint32_t Xrgb(const PaletteEntry& e) {
  return 0xFF000000u | (std::uint32_t{e.red} << 16) | (std::uint32_t{e.green} << 8) | e.blue;
}

}  // namespace

std::vector<ChangedBand> TakeChangedBands(const PresentedFrame& frame, std::vector<std::uint8_t>& shown) {
  constexpr std::size_t kRow = kScreenWidth;
  auto source = [&frame](int y) { return frame.pixels + static_cast<std::ptrdiff_t>(y) * frame.pitch; };
  if (shown.size() != kRow * kScreenHeight) {
    shown.resize(kRow * kScreenHeight);
    for (int y = 0; y < kScreenHeight; ++y) std::memcpy(shown.data() + y * kRow, source(y), kRow);
    return {kWholeScreen};
  }
  std::vector<ChangedBand> bands;
  bool open = false;
  for (int y = 0; y < kScreenHeight; ++y) {
    const std::uint8_t* from = source(y);
    std::uint8_t* to = shown.data() + y * kRow;
    if (std::memcmp(to, from, kRow) == 0) {
      open = false;
      continue;
    }
    int left = 0, right = kScreenWidth;
    while (to[left] == from[left]) ++left;
    while (to[right - 1] == from[right - 1]) --right;
    std::memcpy(to + left, from + left, static_cast<std::size_t>(right - left));
    if (open) {
      ChangedBand& band = bands.back();
      band.left = std::min(band.left, left);
      band.right = std::max(band.right, right);
      band.bottom = y + 1;
    } else {
      bands.push_back({left, y, right, y + 1});
      open = true;
    }
  }
  return bands;
}

SdlPresenter::SdlPresenter(SdlWindow& window, Application& app) : window_(window), app_(app) {
  if (window_.Path() == PresentPath::kRenderer && !CreateTexture()) throw std::runtime_error(SDL_GetError());
  listener_ = app_.AddEventListener([this](const SDL_Event& e) { HandleEvent(e); });
  drawnOver_ = window_.DrawnOver();
  window_.SetBackdrop([this](SDL_Renderer* r) { DrawBehindDialog(r); });
}

SdlPresenter::~SdlPresenter() {
  app_.RemoveEventListener(listener_);
  window_.SetBackdrop(nullptr);
  if (texture_) SDL_DestroyTexture(texture_);
  if (dialogTexture_) SDL_DestroyTexture(dialogTexture_);
}

bool SdlPresenter::CreateTexture() {
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = SDL_CreateTexture(window_.Renderer(), kTextureFormat, SDL_TEXTUREACCESS_STREAMING, kScreenWidth,
                               kScreenHeight);
  if (!texture_) return false;
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
  // A new texture shows black until the next frame, which is uploaded whole.
  shownPixels_.clear();
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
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
  if (window_.Path() == PresentPath::kRenderer && !texture_) return;  // lost: shown again once restored
  std::array<std::uint32_t, 256> colours;
  for (std::size_t i = 0; i < 256; ++i) colours[i] = Xrgb(frame.palette[i]);
  // A still picture (the title, a menu waiting for a key) is flipped every
  // frame; the screen already shows it. A palette change or a window that a
  // dialog had shows the whole frame again.
  const bool whole = !hadWindow || colours != shownColours_;
  std::vector<ChangedBand> bands = TakeChangedBands(frame, shownPixels_);
  shownColours_ = colours;
  if (whole) bands = {kWholeScreen};
  if (bands.empty()) return;
  if (window_.Path() == PresentPath::kRenderer) {
    UploadToTexture(bands);
    Show();
  } else {
    DrawToWindowSurface(bands, !hadWindow);
  }
}

void SdlPresenter::ConvertBand(const ChangedBand& band, const std::uint32_t* colours, std::uint8_t* out, int pitch,
                               int scale) const {
  const int width = (band.right - band.left) * scale;
  for (int y = band.top; y < band.bottom; ++y) {
    const std::uint8_t* src = shownPixels_.data() + static_cast<std::ptrdiff_t>(y) * kScreenWidth;
    std::uint8_t* row = out + static_cast<std::ptrdiff_t>(y - band.top) * scale * pitch;
    auto* dst = reinterpret_cast<std::uint32_t*>(row);
    if (scale == 1) {
      for (int x = band.left; x < band.right; ++x) *dst++ = colours[src[x]];
    } else {
      for (int x = band.left; x < band.right; ++x) dst = std::fill_n(dst, scale, colours[src[x]]);
    }
    for (int k = 1; k < scale; ++k) std::memcpy(row + k * pitch, row, static_cast<std::size_t>(width) * 4);
  }
}

void SdlPresenter::UploadToTexture(const std::vector<ChangedBand>& bands) {
  for (const ChangedBand& band : bands) {
    const SDL_Rect rect{band.left, band.top, band.right - band.left, band.bottom - band.top};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, &rect, &pixels, &pitch) != 0) continue;
    ConvertBand(band, shownColours_.data(), static_cast<std::uint8_t*>(pixels), pitch, 1);
    SDL_UnlockTexture(texture_);
  }
}

bool SdlPresenter::DrawToWindowSurface(const std::vector<ChangedBand>& changed, bool wholeWindow) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_.Window());
  if (!surface || shownPixels_.empty()) return false;
  if (surface != drawnSurface_ || surface->w != drawnWidth_ || surface->h != drawnHeight_) wholeWindow = true;
  const std::vector<ChangedBand> whole{kWholeScreen};
  const std::vector<ChangedBand>& bands = wholeWindow ? whole : changed;
  std::array<std::uint32_t, 256> colours;
  for (std::size_t i = 0; i < 256; ++i) {
    const std::uint32_t c = shownColours_[i];
    colours[i] = SDL_MapRGB(surface->format, static_cast<Uint8>(c >> 16), static_cast<Uint8>(c >> 8),
                            static_cast<Uint8>(c));
  }
  const SDL_Rect fit = [&] {
    if (surface->w < kScreenWidth || surface->h < kScreenHeight) {
      // Smaller than the game: shrunk to fit, keeping the shape.
      const int w = std::min(surface->w, surface->h * kScreenWidth / kScreenHeight);
      const int h = w * kScreenHeight / kScreenWidth;
      return SDL_Rect{(surface->w - w) / 2, (surface->h - h) / 2, w, h};
    }
    const int scale = std::min(surface->w / kScreenWidth, surface->h / kScreenHeight);
    return SDL_Rect{(surface->w - kScreenWidth * scale) / 2, (surface->h - kScreenHeight * scale) / 2,
                    kScreenWidth * scale, kScreenHeight * scale};
  }();
  const bool direct = surface->format->BytesPerPixel == 4 && fit.w >= kScreenWidth;
  if (wholeWindow || !direct) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  if (direct) {
    const int scale = fit.w / kScreenWidth;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    for (const ChangedBand& band : bands) {
      auto* out = static_cast<std::uint8_t*>(surface->pixels) + (fit.y + band.top * scale) * surface->pitch +
                  (fit.x + band.left * scale) * 4;
      ConvertBand(band, colours.data(), out, surface->pitch, scale);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  } else {
    // A window format of other than 32 bits, or a window smaller than the
    // game: converted once more by SDL's scaled copy.
    SDL_Surface* frame =
        SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, kTextureFormat);
    if (!frame) return false;
    ConvertBand(kWholeScreen, shownColours_.data(), static_cast<std::uint8_t*>(frame->pixels), frame->pitch, 1);
    SDL_Rect target = fit;
    SDL_BlitScaled(frame, nullptr, surface, &target);
    SDL_FreeSurface(frame);
    wholeWindow = true;
  }
  drawnSurface_ = surface;
  drawnWidth_ = surface->w;
  drawnHeight_ = surface->h;
  if (wholeWindow) return SDL_UpdateWindowSurface(window_.Window()) == 0;
  const int scale = fit.w / kScreenWidth;
  std::vector<SDL_Rect> rects;
  rects.reserve(bands.size());
  for (const ChangedBand& band : bands) {
    rects.push_back({fit.x + band.left * scale, fit.y + band.top * scale, (band.right - band.left) * scale,
                     (band.bottom - band.top) * scale});
  }
  return SDL_UpdateWindowSurfaceRects(window_.Window(), rects.data(), static_cast<int>(rects.size())) == 0;
}

void SdlPresenter::Show() {
  SDL_Renderer* r = window_.Renderer();
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  SDL_RenderCopy(r, texture_, nullptr, nullptr);
  SDL_RenderPresent(r);
}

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
      if (dialogTexture_ && !shownPixels_.empty() && SDL_LockTexture(dialogTexture_, nullptr, &pixels, &pitch) == 0) {
        ConvertBand(kWholeScreen, shownColours_.data(), static_cast<std::uint8_t*>(pixels), pitch, 1);
        SDL_UnlockTexture(dialogTexture_);
      }
    }
    texture = dialogTexture_;
  }
  if (!texture) return;
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) return;
  const int scale = std::max(1, std::min(w / kScreenWidth, h / kScreenHeight));
  const SDL_Rect dst{(w - kScreenWidth * scale) / 2, (h - kScreenHeight * scale) / 2, kScreenWidth * scale,
                     kScreenHeight * scale};
  SDL_RenderCopy(renderer, texture, nullptr, &dst);
}

bool SdlPresenter::Restore() {
  return window_.Path() == PresentPath::kWindowSurface || texture_ != nullptr || CreateTexture();
}

void SdlPresenter::HandleEvent(const SDL_Event& event) {
  const bool onRenderer = window_.Path() == PresentPath::kRenderer;
  if (event.type == SDL_RENDER_DEVICE_RESET && onRenderer) {
    // Every texture of the renderer is gone; a new one is made at once, or by
    // Restore when the device is not back yet.
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    CreateTexture();
    NotifyLoss();
  } else if (event.type == SDL_RENDER_TARGETS_RESET && onRenderer) {
    NotifyLoss();
  } else if (event.type == SDL_WINDOWEVENT && ownsWindow_ && drawnOver_ == window_.DrawnOver() &&
             (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
    if (!onRenderer) {
      DrawToWindowSurface({}, true);
    } else if (texture_) {
      Show();
    }
  }
}

}  // namespace vn
