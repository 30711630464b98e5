// Shows the display in the game window: indices → RGB through the palette,
// scaled by whole factors and centred. With a GPU the pixels go into a
// streaming texture that the window's renderer draws; without one they are
// written straight into the window's surface. Either way only the parts the
// display says changed since the frame shown last are converted and handed
// on, and an unchanged frame costs nothing. SDL's render-target and device
// resets count as a lost display.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "player/platform/application.h"
#include "player/platform/presenter.h"
#include "player/platform/sdlwindow.h"

namespace vn {

class SdlPresenter final : public Presenter {
 public:
  // Throws std::runtime_error when the texture cannot be made.
  SdlPresenter(SdlWindow& window, Application& app);
  ~SdlPresenter() override;
  SdlPresenter(const SdlPresenter&) = delete;
  SdlPresenter& operator=(const SdlPresenter&) = delete;

  void Present(const PresentedFrame& frame) override;
  void YieldToDialog() override { ownsWindow_ = false; }
  void DrawBehindDialog(SDL_Renderer* renderer) override;
  bool Restore() override;

 private:
  bool CreateTexture();
  void HandleEvent(const SDL_Event& event);
  // Shows the texture again (after the window was uncovered).
  void Show();
  void UploadToTexture(std::span<const TRect> parts);
  // False when the window has no surface now.
  bool DrawToWindowSurface(std::span<const TRect> parts, bool wholeWindow);
  // Converts a part of the frame shown into `out` (32-bit pixels, `pitch`
  // bytes a row), each pixel `scale` × `scale` times.
  void ConvertPart(const TRect& part, const std::uint32_t* colours, std::uint8_t* out, int pitch, int scale) const;

  SdlWindow& window_;
  Application& app_;
  SDL_Texture* texture_ = nullptr;        // the renderer path's frame
  SDL_Texture* dialogTexture_ = nullptr;  // the window-surface path's frame behind a dialog
  SDL_Renderer* dialogRenderer_ = nullptr;
  // The frame on screen (the display's, read again to repaint) and its
  // colours (0xFFRRGGBB); no pixels before the first present.
  const std::uint8_t* shownPixels_ = nullptr;
  int shownPitch_ = 0;
  std::array<PaletteEntry, 256> shownPalette_{};
  std::uint64_t shownPaletteChanges_ = 0;
  std::array<std::uint32_t, 256> shownColours_ = [] {
    std::array<std::uint32_t, 256> black;
    black.fill(0xFF000000u);
    return black;
  }();
  // The colours in the window surface's format, made for the format named.
  std::array<std::uint32_t, 256> mappedColours_{};
  Uint32 mappedFormat_ = 0;
  // The texture was made anew: the next frame goes in whole.
  bool textureBlank_ = true;
  // The window surface the frame was drawn into last; another one (after a
  // resize) is drawn whole.
  SDL_Surface* drawnSurface_ = nullptr;
  int drawnWidth_ = 0, drawnHeight_ = 0;
  int listener_ = 0;
  bool ownsWindow_ = true;
  unsigned drawnOver_ = 0;  // the window's count when the frame was shown
};

}  // namespace vn
