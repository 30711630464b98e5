// Shows the display in the game window: indices → RGB through the palette into
// a streaming texture, which the window's renderer scales by whole factors.
// SDL's render-target and device resets count as a lost display.
#pragma once

#include <SDL.h>

#include <array>
#include <vector>
#include <cstdint>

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

  SdlWindow& window_;
  Application& app_;
  SDL_Texture* texture_ = nullptr;
  std::array<std::uint32_t, 256> colours_{};
  // The frame on screen, so that presenting it again unchanged costs nothing.
  std::vector<std::uint8_t> shownPixels_;
  std::array<std::uint32_t, 256> shownColours_{};
  int listener_ = 0;
  bool ownsWindow_ = true;
};

}  // namespace vn
