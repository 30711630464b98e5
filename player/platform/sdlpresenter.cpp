#include "player/platform/sdlpresenter.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

namespace vn {

namespace {

// The usual format of window surfaces and GPU textures: copies need no conversion.
constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_XRGB8888;

static_assert(std::endian::native == std::endian::little, "pixel pairs are stored low word first");

constexpr std::uint32_t Xrgb(const PaletteEntry& e) {
  return 0xFF000000u | (std::uint32_t{e.red} << 16) | (std::uint32_t{e.green} << 8) | e.blue;
}

}  // namespace

SdlPresenter::SdlPresenter(SdlWindow& window, Application& app) : window_(window), app_(app) {
  if (!CreateTexture()) throw std::runtime_error(SDL_GetError());
  listener_ = app_.AddEventListener([this](const SDL_Event& e) { HandleEvent(e); });
}

SdlPresenter::~SdlPresenter() {
  app_.RemoveEventListener(listener_);
  if (texture_) SDL_DestroyTexture(texture_);
}

bool SdlPresenter::CreateTexture() {
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = SDL_CreateTexture(window_.Renderer(), kTextureFormat, SDL_TEXTUREACCESS_STREAMING, kScreenWidth,
                               kScreenHeight);
  if (!texture_) return false;
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
  // A new texture shows black until the next frame.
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
  const bool hadWindow = ownsWindow_;
  ownsWindow_ = true;
  if (!texture_) return;  // lost: shown again once restored
  for (int i = 0; i < 256; ++i) colours_[static_cast<std::size_t>(i)] = Xrgb(frame.palette[static_cast<std::size_t>(i)]);
  // A still picture (the title, a menu waiting for a key) is flipped every
  // frame; the screen already shows it, and a window that was covered is
  // shown again on its exposure.
  constexpr std::size_t kRow = kScreenWidth;
  bool same = hadWindow && shownPixels_.size() == kRow * kScreenHeight && colours_ == shownColours_;
  for (int y = 0; same && y < kScreenHeight; ++y) {
    same = std::memcmp(shownPixels_.data() + y * kRow, frame.pixels + static_cast<std::ptrdiff_t>(y) * frame.pitch,
                       kRow) == 0;
  }
  if (same) return;
  shownPixels_.resize(kRow * kScreenHeight);
  for (int y = 0; y < kScreenHeight; ++y) {
    std::memcpy(shownPixels_.data() + y * kRow, frame.pixels + static_cast<std::ptrdiff_t>(y) * frame.pitch, kRow);
  }
  shownColours_ = colours_;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return;
  const std::uint32_t* colours = colours_.data();
  for (int y = 0; y < kScreenHeight; ++y) {
    const std::uint8_t* src = frame.pixels + static_cast<std::ptrdiff_t>(y) * frame.pitch;
    std::uint8_t* dst = static_cast<std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch;
    // Two pixels to a store: a fifth faster than one at a time.
    for (int x = 0; x < kScreenWidth; x += 2) {
      const std::uint64_t pair = colours[src[x]] | (std::uint64_t{colours[src[x + 1]]} << 32);
      std::memcpy(dst + x * 4, &pair, 8);
    }
  }
  SDL_UnlockTexture(texture_);
  Show();
}

void SdlPresenter::Show() {
  SDL_Renderer* r = window_.Renderer();
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  SDL_RenderCopy(r, texture_, nullptr, nullptr);
  SDL_RenderPresent(r);
}

void SdlPresenter::DrawBehindDialog(SDL_Renderer* renderer) {
  if (!texture_ || !renderer) return;
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) return;
  const int scale = std::max(1, std::min(w / kScreenWidth, h / kScreenHeight));
  const SDL_Rect dst{(w - kScreenWidth * scale) / 2, (h - kScreenHeight * scale) / 2, kScreenWidth * scale,
                     kScreenHeight * scale};
  SDL_RenderCopy(renderer, texture_, nullptr, &dst);
}

bool SdlPresenter::Restore() { return texture_ != nullptr || CreateTexture(); }

void SdlPresenter::HandleEvent(const SDL_Event& event) {
  if (event.type == SDL_RENDER_DEVICE_RESET) {
    // Every texture of the renderer is gone; a new one is made at once, or by
    // Restore when the device is not back yet.
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    shownPixels_.clear();
    CreateTexture();
    NotifyLoss();
  } else if (event.type == SDL_RENDER_TARGETS_RESET) {
    NotifyLoss();
  } else if (event.type == SDL_WINDOWEVENT && ownsWindow_ && texture_ &&
             (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
    Show();
  }
}

}  // namespace vn
