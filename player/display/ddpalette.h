// The display's 256-entry palette: the system colours at both ends, a colour
// cube, and the sixteen game colours (entries 10..25) shown through a colour
// mode, with the fades, the flash and the blink the game runs on them.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>

#include "player/platform/presenter.h"

namespace vn {

class TVnDirectDraw;

// Game colour c is palette index 10 + c.
inline constexpr int kFirstGameColour = 10;
inline constexpr int kGameColourCount = 16;

// The colour modes.
enum : std::uint8_t {
  kModeRed = 1,
  kModeBlue = 2,
  kModeGrey = 3,
  kModeBright = 4,
  kModeDark = 5,
  kModeNormal = 6,
};

using GameColourEntries = std::array<PaletteEntry, kGameColourCount>;

class TVnDDPalette {
 public:
  // Builds the 256 entries; Mode 6, every game colour black.
  explicit TVnDDPalette(TVnDirectDraw& owner);
  virtual ~TVnDDPalette();
  TVnDDPalette(const TVnDDPalette&) = delete;
  TVnDDPalette& operator=(const TVnDDPalette&) = delete;

  std::uint8_t Mode() const { return mode_; }
  // 16 colours of red, green, blue, each a 4-bit intensity.
  const std::array<std::uint8_t, 48>& GameColours() const { return gameColours_; }

  // Stores the game colours; nothing is shown until the next ApplyMode, tint,
  // fade or flash.
  void SetGameColours(std::span<const std::uint8_t, 48> colours);
  // Sets the mode without showing it.
  void SetMode(std::uint8_t mode) { mode_ = mode; }
  // The game colours under `mode`; a mode outside 1..6 gives the normal colours.
  GameColourEntries ComputeModeColours(std::uint8_t mode) const;
  // Shows the game colours under the current mode.
  void ApplyMode();

  // Set the mode and show it at once.
  void SetRedTint() { SetModeAndShow(kModeRed); }
  void SetBlueTint() { SetModeAndShow(kModeBlue); }
  void SetGrey() { SetModeAndShow(kModeGrey); }
  void SetBright() { SetModeAndShow(kModeBright); }
  void SetDark() { SetModeAndShow(kModeDark); }
  void SetNormal() { SetModeAndShow(kModeNormal); }

  // The blocking effects; each step waits for its time through the display's clock.
  void FadeOut();                // 16 steps of 20 ms to black, from the party's mode
  void FadeIn();                 // 16 steps of 20 ms from black to the party's mode
  void Flash(bool keepCurrent);  // 16 steps of 20 ms towards white
  void Blink();                  // white for at least 5 ms

  // All 256 entries as shown.
  const std::array<PaletteEntry, 256>& GetAllEntries() const { return entries_; }
  // Counts the changes of the entries (from 1).
  std::uint64_t Changes() const { return changes_; }

  // What the effects read from the game. The fades take the party's palette
  // mode into Mode (without a source they keep Mode). The flash keeps the
  // colours shown before it when the magic-effect option copy is set.
  void SetPartyModeSource(std::function<std::uint8_t()> source) { partyMode_ = std::move(source); }
  void SetMagicEffectBug(bool on) { magicEffectBug_ = on; }
  bool MagicEffectBug() const { return magicEffectBug_; }

 private:
  void SetModeAndShow(std::uint8_t mode);
  void TakePartyMode();
  // Writes entries 10..25; the display shows them at once, without a flip.
  void SetGameEntries(const GameColourEntries& entries);
  GameColourEntries GetGameEntries() const;
  // Waits until `stepMs` have passed since `start`, testing every `pollMs`.
  void WaitSince(std::uint32_t start, std::uint32_t stepMs, std::uint32_t pollMs);
  // The fades: step s shows every start intensity c as c − s, at least 0.
  void FadeStep(const GameColourEntries& start, int s);

  TVnDirectDraw& owner_;
  std::uint8_t mode_ = kModeNormal;
  std::array<std::uint8_t, 48> gameColours_{};
  std::array<PaletteEntry, 256> entries_{};
  std::uint64_t changes_ = 1;
  std::function<std::uint8_t()> partyMode_;
  bool magicEffectBug_ = false;
};

}  // namespace vn
