/*
 * Turns the sixteen 4-bit game colours into shown entries under a colour mode and runs the
 * blocking effects on them. SetGameColours and the mode are only stored; ComputeModeColours turns
 * them into entries, and SetGameEntries puts those into the table, counts the change and has the
 * display show it. The fades start from freshly computed mode colours, while the flash and the
 * blink start from the entries now shown. Timed steps read the clock before they show anything, so
 * the time spent showing counts towards the step.
 */
#include "player/display/ddpalette.h"

#include <algorithm>

#include "player/common/helpers.h"
#include "player/display/directdraw.h"

namespace vn {

namespace {

// The twenty static colours of a 256-colour display: ten at each end.
constexpr PaletteEntry kSystemLow[10] = {
    {0, 0, 0, 0},     {128, 0, 0, 0},   {0, 128, 0, 0},     {128, 128, 0, 0},   {0, 0, 128, 0},
    {128, 0, 128, 0}, {0, 128, 128, 0}, {192, 192, 192, 0}, {192, 220, 192, 0}, {166, 202, 240, 0},
};
// These land on indices 246 to 255, right after the last entry of the colour cube.
constexpr PaletteEntry kSystemHigh[10] = {
    {255, 251, 240, 0}, {160, 160, 164, 0}, {128, 128, 128, 0}, {255, 0, 0, 0},   {0, 255, 0, 0},
    {255, 255, 0, 0},   {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0}, {255, 255, 255, 0},
};

constexpr std::uint8_t kGameColourFlags = kPcReserved | kPcNoCollapse;
constexpr std::uint32_t kEffectStepMs = 20;
constexpr std::uint32_t kEffectPollMs = 5;
// Sixteen steps cover every 4-bit intensity: step 15 of a fade takes even a full 15 down to 0, and
// sixteen raises of 0x11 bring a 0 up to 0xFF.
constexpr int kEffectSteps = 16;
constexpr std::uint32_t kBlinkMs = 5;

// A 4-bit intensity shown as a byte: the value in both nibbles.
constexpr std::uint8_t Widen(int v) { return static_cast<std::uint8_t>(v * 17); }

struct Intensities {
  int red, green, blue;
};

// Expects intensities of 0 to 15 and stays in that range, which Widen needs to fit a byte. Under
// the red mode {10, 5, 12} becomes {15, 0, 4}.
Intensities UnderMode(std::uint8_t mode, Intensities c) {
  // Adds 8 and stops at 15: 3 gives 11, while 7 and everything above it give 15.
  auto raiseTo15 = [](int v) { return (v & 8) ? 15 : v + 8; };
  auto lower8 = [](int v) { return (v & 8) ? v - 8 : 0; };
  auto brighten = [](int v) { return v < 12 ? v + 4 : 15; };
  switch (mode) {
    case kModeRed:
      return {raiseTo15(c.red), lower8(c.green), lower8(c.blue)};
    case kModeBlue:
      return {lower8(c.red), lower8(c.green), raiseTo15(c.blue)};
    case kModeGrey: {
      // The added 1 lifts black to intensity 1, and the cap is needed for white, where 45 / 3 + 1
      // would be 16.
      const int m = std::min((c.red + c.green + c.blue) / 3 + 1, 15);
      return {m, m, m};
    }
    case kModeBright:
      return {brighten(c.red), brighten(c.green), brighten(c.blue)};
    case kModeDark:
      return {c.red / 3, c.green / 3, c.blue / 3};
    default:  // normal, and any mode the game does not know
      return c;
  }
}

}  // namespace

TVnDDPalette::TVnDDPalette(TVnDirectDraw& owner) : owner_(owner) {
  std::copy(std::begin(kSystemLow), std::end(kSystemLow), entries_.begin());
  std::copy(std::begin(kSystemHigh), std::end(kSystemHigh), entries_.begin() + 246);
  for (int i = kFirstGameColour; i < kFirstGameColour + kGameColourCount; ++i) {
    entries_[static_cast<std::size_t>(i)] = {0, 0, 0, kGameColourFlags};
  }
  // A colour cube no game picture uses: each index's own bits as 3 bits red,
  // 3 bits green and 2 bits blue.
  for (int i = 26; i <= 245; ++i) {
    // Index 100 is binary 011 001 00, so red is 3 * 255 / 7 = 109, green 1 * 255 / 7 = 36 and blue
    // 0.
    entries_[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(((i >> 5) & 7) * 255 / 7),
                                             static_cast<std::uint8_t>(((i >> 2) & 7) * 255 / 7),
                                             static_cast<std::uint8_t>((i & 3) * 255 / 3), kPcNoCollapse};
  }
  // Registered last, once the whole table is filled. The owner is kept by reference, so it must
  // outlive this palette.
  owner_.AddPalette(this);
}

TVnDDPalette::~TVnDDPalette() { owner_.RemovePalette(this); }

void TVnDDPalette::SetGameColours(std::span<const std::uint8_t, 48> colours) {
  std::copy(colours.begin(), colours.end(), gameColours_.begin());
}

// Works from the given mode instead of mode_, so Flash can ask for the normal colours while a tint
// is in force.
GameColourEntries TVnDDPalette::ComputeModeColours(std::uint8_t mode) const {
  GameColourEntries out;
  for (std::size_t c = 0; c < out.size(); ++c) {
    // Only the low nibble is an intensity; a damaged palette file cannot
    // push a colour out of range.
    const Intensities in{gameColours_[c * 3] & 15, gameColours_[c * 3 + 1] & 15, gameColours_[c * 3 + 2] & 15};
    const Intensities v = UnderMode(mode, in);
    out[c] = {Widen(v.red), Widen(v.green), Widen(v.blue), kGameColourFlags};
  }
  return out;
}

void TVnDDPalette::ApplyMode() { SetGameEntries(ComputeModeColours(mode_)); }

void TVnDDPalette::SetModeAndShow(std::uint8_t mode) {
  mode_ = mode;
  ApplyMode();
}

void TVnDDPalette::SetGameEntries(const GameColourEntries& entries) {
  std::copy(entries.begin(), entries.end(), entries_.begin() + kFirstGameColour);
  // Counted before the display is told, so a comparison of Changes() made during ShowFront already
  // sees a new number.
  ++changes_;
  owner_.ShowFront();
}

GameColourEntries TVnDDPalette::GetGameEntries() const {
  GameColourEntries out;
  std::copy_n(entries_.begin() + kFirstGameColour, kGameColourCount, out.begin());
  return out;
}

// Ends at the first poll that finds the time reached, so a step may run over. If showing took 12
// ms of a 20 ms step, two sleeps of 5 ms end it at about 22 ms.
void TVnDDPalette::WaitSince(std::uint32_t start, std::uint32_t stepMs, std::uint32_t pollMs) {
  Clock& clock = owner_.GetClock();
  while (TimeDiff(clock.Now(), start) < stepMs) clock.Sleep(pollMs);
}

void TVnDDPalette::TakePartyMode() {
  if (partyMode_) mode_ = partyMode_();
}

void TVnDDPalette::FadeStep(const GameColourEntries& start, int s) {
  auto dim = [s](std::uint8_t shown) {
    // Both nibbles of a widened byte hold the intensity, so the low one gives it back: 0x99 is 9,
    // and at step 4 it shows as 5, or 0x55. Each step works from the start colours, not from the
    // step before, so the steps can run in either order.
    const int c = shown & 15;
    return Widen(s < c ? c - s : 0);
  };
  GameColourEntries step;
  for (std::size_t i = 0; i < step.size(); ++i) {
    step[i] = {dim(start[i].red), dim(start[i].green), dim(start[i].blue), kGameColourFlags};
  }
  const std::uint32_t begun = owner_.GetClock().Now();
  SetGameEntries(step);
  WaitSince(begun, kEffectStepMs, kEffectPollMs);
}

void TVnDDPalette::FadeOut() {
  TakePartyMode();
  const GameColourEntries start = ComputeModeColours(mode_);
  // Step 0 still shows the full colours and step 15 is black. mode_ stays as it is, so a later
  // ApplyMode brings the colours back.
  for (int s = 0; s < kEffectSteps; ++s) FadeStep(start, s);
}

void TVnDDPalette::FadeIn() {
  TakePartyMode();
  const GameColourEntries start = ComputeModeColours(mode_);
  // Counts down from black and ends on step 0, which leaves the mode's full colours standing.
  for (int s = kEffectSteps - 1; s >= 0; --s) FadeStep(start, s);
}

void TVnDDPalette::Flash(bool keepCurrent) {
  GameColourEntries working = GetGameEntries();
  // Taken before the loop raises working. The earlier colours come back only when both conditions
  // hold; otherwise the flash ends on the normal colours.
  const GameColourEntries last = (magicEffectBug_ && keepCurrent) ? working : ComputeModeColours(kModeNormal);
  auto raise = [](std::uint8_t v) { return static_cast<std::uint8_t>(std::min(v + 0x11, 0xFF)); };
  // A red screen flashes towards yellowish white, a blue one towards cyan.
  auto raiseHeld = [&](std::uint8_t v) { return v >= 0x80 ? std::uint8_t{0x88} : raise(v); };
  for (int step = 0; step < kEffectSteps; ++step) {
    for (PaletteEntry& e : working) {
      e.red = mode_ == kModeBlue ? raiseHeld(e.red) : raise(e.red);
      e.green = raise(e.green);
      e.blue = mode_ == kModeRed ? raiseHeld(e.blue) : raise(e.blue);
    }
    const std::uint32_t begun = owner_.GetClock().Now();
    SetGameEntries(working);
    WaitSince(begun, kEffectStepMs, kEffectPollMs);
  }
  SetGameEntries(last);
  if (!keepCurrent) mode_ = kModeNormal;
}

void TVnDDPalette::Blink() {
  // The shown entries are saved rather than computed from the mode, so whatever was on display
  // returns exactly.
  const GameColourEntries before = GetGameEntries();
  GameColourEntries white;
  white.fill({0xFF, 0xFF, 0xFF, kGameColourFlags});
  const std::uint32_t begun = owner_.GetClock().Now();
  SetGameEntries(white);
  // Short polls: the white lasts hardly longer than its 5 ms.
  WaitSince(begun, kBlinkMs, 1);
  SetGameEntries(before);
}

}  // namespace vn
