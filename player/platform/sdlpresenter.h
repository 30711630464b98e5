// Shows the display in the game window: indices → RGB through the palette,
// scaled by whole factors and centred. With a GPU the pixels go into a
// streaming texture that the window's renderer draws; without one they are
// written straight into the window's surface. Either way only the rows and
// columns that changed since the frame shown last are converted and handed
// on, and an unchanged frame costs a comparison. SDL's render-target and
// device resets count as a lost display.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

#include "player/platform/application.h"
#include "player/platform/presenter.h"
#include "player/platform/sdlwindow.h"

namespace vn {

// The part of a frame that changed: a band of whole rows [top, bottom) and the
// columns [left, right) that changed within them.
struct ChangedBand {
  int left = 0, top = 0, right = 0, bottom = 0;
  constexpr bool operator==(const ChangedBand&) const = default;
};

// Compares `frame` with `shown` (640×480, rows 640 bytes apart) and returns
// the bands of consecutive changed rows, each with the columns that changed in
// any of its rows. Then copies the changed pixels into `shown`.
std::vector<ChangedBand> TakeChangedBands(const PresentedFrame& frame, std::vector<std::uint8_t>& shown);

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
  void UploadToTexture(const std::vector<ChangedBand>& bands);
  // False when the window has no surface now.
  bool DrawToWindowSurface(const std::vector<ChangedBand>& bands, bool wholeWindow);
  // Converts a band of the frame shown into `out` (32-bit pixels, `pitch`
  // bytes a row), each pixel `scale` × `scale` times.
  void ConvertBand(const ChangedBand& band, const std::uint32_t* colours, std::uint8_t* out, int pitch,
                   int scale) const;

  SdlWindow& window_;
  Application& app_;
  SDL_Texture* texture_ = nullptr;        // the renderer path's frame
  SDL_Texture* dialogTexture_ = nullptr;  // the window-surface path's frame behind a dialog
  SDL_Renderer* dialogRenderer_ = nullptr;
  // The frame on screen and its colours (0xFFRRGGBB).
  std::vector<std::uint8_t> shownPixels_;
  std::array<std::uint32_t, 256> shownColours_{};
  // The window surface the frame was drawn into last; another one (after a
  // resize) is drawn whole.
  SDL_Surface* drawnSurface_ = nullptr;
  int drawnWidth_ = 0, drawnHeight_ = 0;
  int listener_ = 0;
  bool ownsWindow_ = true;
  unsigned drawnOver_ = 0;  // the window's count when the frame was shown
};

}  // namespace vn
