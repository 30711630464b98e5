// The floor's 8-bit frame and what changes in it from one frame to the next:
// each scene the player is measured in, reduced to the pixels it must change.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace varnelfloor {

inline constexpr int kWidth = 640;
inline constexpr int kHeight = 480;
inline constexpr int kSprite = 32;  // a character, a tile

struct Rect {
  int left, top, right, bottom;  // right and bottom exclusive
  bool Empty() const { return right <= left || bottom <= top; }
};

struct Rgb {
  std::uint8_t red, green, blue;
};
using Palette = std::array<Rgb, 256>;

enum class Mode {
  kStill,      // nothing changes
  kBlink,      // one character steps in place (or a cursor blinks) every tile period
  kWalk,       // one character walks without stopping
  kVillagers,  // the village: characters step in place, one patrols, one wanders
  kText,       // a message window is written anew every frame
  kFull,       // the whole frame changes every frame
};

std::optional<Mode> ParseMode(std::string_view name);
const char* ModeNames();  // for the usage line

// A character: stands at (x, y) or walks `tiles` tiles along its row and
// back. It may step once in every `periodsPerStep` tile periods (a move), and
// waits `pauses` moves at each end.
struct Walker {
  int x, y;
  int tiles = 0;           // 0: stands
  int periodsPerStep = 1;  // 1: walks without stopping
  int pauses = 0;
};

class Scene {
 public:
  // `unitsPerFrame`: how far a walking character moves in one frame, in
  // pixels (the player's movement units); 32 make a tile period.
  Scene(Mode mode, double unitsPerFrame);

  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
  const Palette& Colours() const { return palette_; }

  // Moves on by one frame; returns the rectangles whose pixels changed.
  const std::vector<Rect>& Advance();

 private:
  struct Placed {
    int x, y, look;
  };
  Placed PlaceAt(const Walker& w, double units) const;
  void DrawCharacter(const Placed& p);
  void Restore(const Rect& r);
  void Changed(const Rect& r);

  Mode mode_;
  double unitsPerFrame_;
  double units_ = 0;
  long frame_ = 0;
  Palette palette_{};
  std::vector<std::uint8_t> background_;
  std::vector<std::uint8_t> pixels_;
  std::vector<Walker> walkers_;
  std::vector<Placed> drawn_;
  std::vector<Rect> changed_;
};

}  // namespace varnelfloor
