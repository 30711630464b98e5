// The presenter for tests: keeps the last frame shown (indices and palette) in
// memory, counts presents and simulates a lost display. Like the window, it
// takes over only the parts of each frame said to have changed.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "player/platform/presenter.h"

namespace vn {

class MemoryPresenter final : public Presenter {
 public:
  struct Colour {
    std::uint8_t red = 0, green = 0, blue = 0;
    constexpr bool operator==(const Colour&) const = default;
  };

  MemoryPresenter();

  void Present(const PresentedFrame& frame) override;
  void YieldToDialog() override { ++dialogs_; }
  void DrawBehindDialog(SDL_Renderer*) override {}
  bool Restore() override;

  // Called with every frame as it is presented.
  void SetObserver(std::function<void(const PresentedFrame&)> observer) { observer_ = std::move(observer); }

  int PresentCount() const { return presents_; }
  int DialogCount() const { return dialogs_; }
  // The last frame shown (all 0 and black before the first).
  std::uint8_t Index(int x, int y) const;
  // Its 640×480 indices, rows 640 bytes apart.
  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
  Colour ColourAt(int x, int y) const;
  const std::array<PaletteEntry, 256>& Palette() const { return palette_; }

  // The display loses its contents; Restore succeeds only while `restorable`.
  void Lose() { NotifyLoss(); }
  void SetRestorable(bool restorable) { restorable_ = restorable; }
  int RestoreCount() const { return restores_; }

 private:
  std::vector<std::uint8_t> pixels_;
  std::array<PaletteEntry, 256> palette_{};
  std::function<void(const PresentedFrame&)> observer_;
  int presents_ = 0;
  int dialogs_ = 0;
  int restores_ = 0;
  bool restorable_ = true;
};

}  // namespace vn
