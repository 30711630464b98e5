// Where the display's front buffer becomes visible: 640×480 palette indices
// shown through a 256-entry palette. The SDL presenter shows them in the game
// window; the memory presenter keeps what was shown for tests.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "player/common/geometry.h"

struct SDL_Renderer;

namespace vn {

// Palette entry flags, as the game writes them.
inline constexpr std::uint8_t kPcReserved = 0x01;
inline constexpr std::uint8_t kPcNoCollapse = 0x04;

struct PaletteEntry {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  std::uint8_t flags = 0;
  constexpr bool operator==(const PaletteEntry&) const = default;
};

inline constexpr TRect kWholeFrame[1] = {{0, 0, 640, 480}};

// One frame to show: kScreenWidth × kScreenHeight indices, rows `pitch` bytes apart.
struct PresentedFrame {
  const std::uint8_t* pixels = nullptr;
  int pitch = 0;
  std::span<const PaletteEntry, 256> palette;
  // Counts the palette's changes: while it stays the same the entries are
  // too, and need not be compared. 0 when not counted.
  std::uint64_t paletteChanges = 0;
  // The only parts whose indices may differ from the frame presented before
  // (none when nothing changed); the palette may have changed regardless.
  std::span<const TRect> changed = kWholeFrame;
};

class Presenter {
 public:
  using LossHandler = std::function<void()>;

  virtual ~Presenter() = default;

  // Shows the frame at once. The frame stays readable at the same place until
  // the next Present: a presenter may read it again meanwhile (to repaint).
  virtual void Present(const PresentedFrame& frame) = 0;

  // A modal dialog takes the window over until the next Present; the frame
  // shown last stays behind it (DrawBehindDialog).
  virtual void YieldToDialog() = 0;

  // Draws the frame shown last over the renderer's whole output, in window
  // pixels, scaled by whole factors and centred. Dialogs use it as their
  // background.
  virtual void DrawBehindDialog(SDL_Renderer* renderer) = 0;

  // After a loss (see SetLossHandler): true once frames can be shown again.
  virtual bool Restore() = 0;

  // Called when what was shown, and what the surfaces hold, counts as lost.
  void SetLossHandler(LossHandler handler) { lossHandler_ = std::move(handler); }

 protected:
  void NotifyLoss() {
    if (lossHandler_) lossHandler_();
  }

 private:
  LossHandler lossHandler_;
};

}  // namespace vn
