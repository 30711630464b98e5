#include "bench/floor/scene.h"

#include <algorithm>
#include <cmath>

namespace varnelfloor {

namespace {

// The game's layout: a 608×352 view at (16, 16) in tiles of 32, black around
// it and in the band below.
constexpr int kViewLeft = 16, kViewTop = 16, kViewRight = 624, kViewBottom = 368;
constexpr int kTransparent = 10;
constexpr Rect kMessageWindow{128, 24, 512, 144};

constexpr int TileX(int tx) { return kViewLeft + tx * kSprite; }
constexpr int TileY(int ty) { return kViewTop + ty * kSprite; }

Palette MakePalette() {
  Palette p{};
  for (int i = 1; i < 256; ++i) {
    // Neighbouring indices differ, so that the full-frame scene changes
    // every pixel's colour.
    p[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(40 + (i * 37) % 200),
                                      static_cast<std::uint8_t>(60 + (i * 91) % 190),
                                      static_cast<std::uint8_t>(30 + (i * 53 + (i & 1) * 100) % 220)};
  }
  return p;
}

std::vector<std::uint8_t> MakeBackground() {
  std::vector<std::uint8_t> b(static_cast<std::size_t>(kWidth) * kHeight, 0);
  for (int y = kViewTop; y < kViewBottom; ++y) {
    for (int x = kViewLeft; x < kViewRight; ++x) {
      const int tile = ((x - kViewLeft) / kSprite * 7 + (y - kViewTop) / kSprite * 13) % 5;
      const int speck = (x * 5 + y * 3) % 17 == 0 ? 3 : 0;
      b[static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)] =
          static_cast<std::uint8_t>(11 + tile * 4 + speck);
    }
  }
  return b;
}

std::vector<Walker> WalkersOf(Mode mode) {
  switch (mode) {
    case Mode::kBlink:
      return {{TileX(10), TileY(6)}};
    case Mode::kWalk:
      return {{TileX(5), TileY(6), 8, 1}};
    case Mode::kVillagers:
      // The hero, the innkeeper and the shopkeeper stand; the guard patrols
      // the row below the street, moving every second tile period and
      // waiting one move at each end; a villager wanders a little, stepping
      // in one of four moves.
      return {{TileX(10), TileY(6)},
              {TileX(4), TileY(7)},
              {TileX(15), TileY(7)},
              {TileX(1), TileY(9), 17, 2, 1},
              {TileX(6), TileY(4), 2, 8}};
    default:
      return {};
  }
}

Rect CharacterRect(int x, int y) { return {x, y, x + kSprite, y + kSprite}; }

Rect Union(const Rect& a, const Rect& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

}  // namespace

std::optional<Mode> ParseMode(std::string_view name) {
  if (name == "still") return Mode::kStill;
  if (name == "blink") return Mode::kBlink;
  if (name == "walk") return Mode::kWalk;
  if (name == "villagers") return Mode::kVillagers;
  if (name == "text") return Mode::kText;
  if (name == "full") return Mode::kFull;
  return std::nullopt;
}

const char* ModeNames() { return "still|blink|walk|villagers|text|full"; }

Scene::Scene(Mode mode, double unitsPerFrame)
    : mode_(mode),
      unitsPerFrame_(unitsPerFrame),
      palette_(MakePalette()),
      background_(MakeBackground()),
      pixels_(background_),
      walkers_(WalkersOf(mode)) {
  for (const Walker& w : walkers_) {
    drawn_.push_back(PlaceAt(w, 0));
    DrawCharacter(drawn_.back());
  }
}

Scene::Placed Scene::PlaceAt(const Walker& w, double units) const {
  const long period = static_cast<long>(std::floor(units / kSprite));
  // Characters step in place once every tile period, walking or not.
  const int look = static_cast<int>(period % 2);
  if (w.tiles == 0) return {w.x, w.y, look};
  // A move's step takes the first tile period of the move.
  const long move = period / w.periodsPerStep;
  const double part = period % w.periodsPerStep == 0 ? units - static_cast<double>(period) * kSprite : kSprite;
  // Out along the row, a wait, back, a wait.
  const long out = w.tiles, back = w.tiles, wait = w.pauses;
  const long slot = move % (out + wait + back + wait);
  double offset = 0;
  if (slot < out) {
    offset = static_cast<double>(slot) * kSprite + part;
  } else if (slot < out + wait) {
    offset = static_cast<double>(out) * kSprite;
  } else if (slot < out + wait + back) {
    offset = static_cast<double>(out - (slot - out - wait)) * kSprite - part;
  }
  return {w.x + static_cast<int>(offset), w.y, look};
}

void Scene::DrawCharacter(const Placed& p) {
  // A round body with legs apart in one look and together in the other;
  // the corners stay transparent.
  for (int dy = 0; dy < kSprite; ++dy) {
    for (int dx = 0; dx < kSprite; ++dx) {
      const int cx = dx - kSprite / 2, cy = dy - 12;
      int colour = kTransparent;
      if (cx * cx + cy * cy < 100) colour = 40 + (dy / 4) % 3;
      if (dy >= 22 && dy < 31) {
        const int apart = p.look == 0 ? 6 : 3;
        if (std::abs(std::abs(cx) - apart) < 3) colour = 60;
      }
      if (colour == kTransparent) continue;
      pixels_[static_cast<std::size_t>(p.y + dy) * kWidth + static_cast<std::size_t>(p.x + dx)] =
          static_cast<std::uint8_t>(colour);
    }
  }
}

void Scene::Restore(const Rect& r) {
  for (int y = r.top; y < r.bottom; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * kWidth;
    std::copy(background_.begin() + static_cast<std::ptrdiff_t>(row + static_cast<std::size_t>(r.left)),
              background_.begin() + static_cast<std::ptrdiff_t>(row + static_cast<std::size_t>(r.right)),
              pixels_.begin() + static_cast<std::ptrdiff_t>(row + static_cast<std::size_t>(r.left)));
  }
}

void Scene::Changed(const Rect& r) { changed_.push_back(r); }

const std::vector<Rect>& Scene::Advance() {
  changed_.clear();
  ++frame_;
  units_ += unitsPerFrame_;
  switch (mode_) {
    case Mode::kStill:
      break;
    case Mode::kFull:
      for (std::uint8_t& p : pixels_) p ^= 1;
      Changed({0, 0, kWidth, kHeight});
      break;
    case Mode::kText: {
      // A bordered window whose 16×16 character cells all change.
      const Rect w = kMessageWindow;
      for (int y = w.top; y < w.bottom; ++y) {
        for (int x = w.left; x < w.right; ++x) {
          const bool border = y - w.top < 3 || w.bottom - y <= 3 || x - w.left < 3 || w.right - x <= 3;
          const long cell = (x - w.left) / 16 + (y - w.top) / 16 * 24 + frame_;
          const bool ink = ((x * 3 + y * 5 + cell) % 7) < 2;
          pixels_[static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)] =
              static_cast<std::uint8_t>(border || ink ? 25 : 0);
        }
      }
      Changed(w);
      break;
    }
    default:
      for (std::size_t i = 0; i < walkers_.size(); ++i) {
        const Placed now = PlaceAt(walkers_[i], units_);
        const Placed was = drawn_[i];
        if (now.x == was.x && now.y == was.y && now.look == was.look) continue;
        const Rect old = CharacterRect(was.x, was.y);
        Restore(old);
        DrawCharacter(now);
        drawn_[i] = now;
        Changed(Union(old, CharacterRect(now.x, now.y)));
      }
      break;
  }
  return changed_;
}

}  // namespace varnelfloor
