#include "tools/demo/demoterrain.h"

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include "tools/demo/canvas.h"
#include "tools/demo/democolours.h"
#include "tools/gamefolder/mappatterns.h"
#include "tools/gamefolder/pictures.h"

namespace demo {

namespace {

constexpr int kTile = 32;

Canvas Grass() {
  Canvas c(kTile, kTile, kGreen);
  for (int y = 0; y < kTile; ++y) {
    for (int x = 0; x < kTile; ++x) {
      const int s = Scatter(x, y, 1);
      if (s < 14) {  // a tuft: a light blade over a dark root
        c.Set(x, y, kLightGreen);
        c.Set(x, y + 1, kDarkGreen);
      }
    }
  }
  return c;
}

Canvas Meadow() {
  Canvas c = Grass();
  for (int y = 2; y < kTile - 2; y += 2) {
    for (int x = 2; x < kTile - 2; x += 2) {
      if (Scatter(x, y, 2) >= 12) continue;
      const std::uint8_t petal = Scatter(x, y, 3) < 128 ? kYellow : kWhite;
      c.Set(x - 1, y, petal);
      c.Set(x + 1, y, petal);
      c.Set(x, y - 1, petal);
      c.Set(x, y + 1, petal);
      c.Set(x, y, kRed);
    }
  }
  return c;
}

Canvas Sea() {
  Canvas c(kTile, kTile, kBlue);
  // Rows of small crests, each row shifted against the one above.
  for (int row = 0; row < 4; ++row) {
    const int y = row * 8 + 3;
    for (int x = 0; x < kTile; ++x) {
      const int phase = (x + row * 6) % 16;
      if (phase >= 2 && phase <= 6) c.Set(x, y, kLightBlue);
      if (phase == 1 || phase == 7) c.Set(x, y + 1, kLightBlue);
    }
  }
  return c;
}

Canvas Woods() {
  Canvas c = Grass();
  c.Ellipse(6, 26, 20, 5, kDarkGreen);  // shadow
  c.Fill(14, 20, 4, 9, kDarkBrown);     // trunk
  c.Fill(15, 20, 1, 8, kBrown);
  c.Ellipse(2, 1, 28, 23, kInk);
  c.Ellipse(3, 2, 26, 21, kDarkGreen);
  c.Ellipse(5, 3, 20, 15, kGreen);
  for (int y = 4; y < 14; ++y) {
    for (int x = 7; x < 20; ++x) {
      if (c.At(x, y) == kGreen && Scatter(x, y, 4) < 40) c.Set(x, y, kLightGreen);
    }
  }
  return c;
}

Canvas Mountain() {
  Canvas c = Grass();
  for (int y = 3; y < 30; ++y) {
    const int half = (y - 3) * 15 / 26;
    c.Row(16 - half - 1, 16 + half, y, kInk);
    c.Row(16 - half, 16 + half - 1, y, y < 11 ? kWhite : kGrey);
    c.Row(16, 16 + half - 1, y, y < 11 ? kLightGrey : kDarkBrown);  // the side in shade
  }
  return c;
}

Canvas House() {
  Canvas c = Grass();
  // Walls with two windows and a door.
  c.Fill(3, 14, 26, 17, kInk);
  c.Fill(4, 15, 24, 15, kLightGrey);
  for (int x : {6, 21}) {
    c.Fill(x, 18, 5, 5, kInk);
    c.Fill(x + 1, 19, 3, 3, kLightBlue);
  }
  c.Fill(13, 20, 6, 10, kInk);
  c.Fill(14, 21, 4, 9, kBrown);
  c.Set(17, 25, kYellow);
  // A roof wider than the walls, shaded in rows of tiles.
  for (int y = 1; y < 15; ++y) {
    const int half = 4 + y;
    c.Row(16 - half - 1, 16 + half, y, kInk);
    if (y < 14) c.Row(16 - half, 16 + half - 1, y, y % 3 == 0 ? kDarkBrown : kRed);
  }
  return c;
}

Canvas Road() {
  Canvas c(kTile, kTile, kTan);
  for (int y = 0; y < kTile; ++y) {
    for (int x = 0; x < kTile; ++x) {
      const int s = Scatter(x, y, 5);
      if (s < 20) c.Set(x, y, kBrown);
      else if (s < 28) c.Set(x, y, kLightGrey);
    }
  }
  return c;
}

// The cave is drawn in dark colours only; colour 0 would make holes in a tile.
Canvas CaveFloor() {
  Canvas c(kTile, kTile, kInk);
  for (int y = 0; y < kTile; ++y) {
    for (int x = 0; x < kTile; ++x) {
      const int s = Scatter(x, y, 11);
      if (s < 40) c.Set(x, y, kDarkBrown);
      else if (s < 48) c.Set(x, y, kGrey);
    }
  }
  return c;
}

Canvas Rock() {
  Canvas c(kTile, kTile, kDarkBrown);
  // Boulders: grey lumps lit from the top left, with dark cracks between.
  for (const auto& [x, y, w, h] : {std::array{0, 0, 18, 15}, std::array{15, 2, 17, 14}, std::array{-2, 15, 15, 17},
                                    std::array{11, 16, 21, 16}}) {
    c.Ellipse(x, y, w, h, kInk);
    c.Ellipse(x + 1, y + 1, w - 2, h - 2, kGrey);
    c.Ellipse(x + 2, y + 2, w / 2, h / 2, kLightGrey);
  }
  return c;
}

Canvas CaveMouth() {
  Canvas c = Mountain();
  c.Ellipse(9, 14, 14, 18, kInk);
  c.Fill(9, 23, 14, 9, kInk);
  c.Ellipse(11, 16, 10, 14, kDarkBrown);
  c.Fill(11, 23, 10, 9, kDarkBrown);
  c.Fill(13, 22, 6, 10, kInk);
  return c;
}

Canvas Stairs() {
  Canvas c = CaveFloor();
  for (int step = 0; step < 4; ++step) {
    const int y = 4 + step * 7;
    c.Fill(4 + step, y, 24 - 2 * step, 6, step % 2 ? kLightGrey : kGrey);
    c.Row(4 + step, 27 - step, y + 6, kInk);
  }
  return c;
}

Canvas CastleFloor() {
  Canvas c(kTile, kTile, kGrey);
  for (int y = 0; y < kTile; y += 16) c.Row(0, kTile - 1, y, kInk);  // flagstones
  for (int y = 0; y < kTile; ++y) c.Set((y / 16) % 2 ? 0 : 16, y, kInk);
  for (int y = 0; y < kTile; ++y) {
    for (int x = 0; x < kTile; ++x) {
      if (c.At(x, y) == kGrey && Scatter(x, y, 12) < 18) c.Set(x, y, kTan);
    }
  }
  return c;
}

Canvas Chest() {
  Canvas c = Grass();
  c.Ellipse(4, 25, 24, 5, kDarkGreen);  // shadow
  c.Paste(ChestSprite(), 0, 0, kClear);
  return c;
}

Canvas CaveChest() {
  Canvas c = CaveFloor();
  c.Paste(ChestSprite(), 0, 0, kClear);
  return c;
}

Canvas Door() {
  Canvas c(kTile, kTile, kLightGrey);
  for (int y = 0; y < kTile; y += 8) c.Row(0, kTile - 1, y, kGrey);  // courses of stone
  for (int y = 0; y < kTile; ++y) c.Set((y / 8) % 2 ? 8 : 24, y, kGrey);
  c.Paste(DoorSprite(), 0, 0, kClear);
  return c;
}

struct Terrain {
  int pattern;  // the map pattern that shows it
  std::function<Canvas()> draw;
};

// Patterns 0..3 are what the fields and seas are made of, the rock, floors,
// mouth and stairs what the cave and the castle are; the others are for
// pictures of events (the chests and the door) and for maps to come. Every
// pattern not listed shows grass.
std::vector<Terrain> Terrains() {
  return {
      {kGrassPattern, Grass},   {kWoodsPattern, Woods}, {kMeadowPattern, Meadow}, {kSeaPattern, Sea},
      {kHousePattern, House},   {kMountainPattern, Mountain}, {kRoadPattern, Road},
      {kChestPattern, Chest},   {kDoorPattern, Door},   {kRockPattern, Rock},
      {kCaveFloorPattern, CaveFloor}, {kCaveMouthPattern, CaveMouth}, {kStairsPattern, Stairs},
      {kCastleFloorPattern, CastleFloor}, {kCaveChestPattern, CaveChest},
  };
}

}  // namespace

Canvas ChestSprite() {
  Canvas c(kTile, kTile, kClear);
  c.Fill(6, 11, 20, 6, kDarkBrown);  // lid
  c.Fill(6, 17, 20, 10, kBrown);
  c.Row(6, 25, 16, kInk);
  for (int x : {9, 22}) c.Fill(x, 11, 2, 16, kYellow);  // bands
  c.Fill(14, 15, 4, 5, kYellow);                        // lock
  c.Row(15, 16, 17, kInk);
  c.Outline(kClear, kInk);
  return c;
}

Canvas DoorSprite() {
  Canvas c(kTile, kTile, kClear);
  c.Fill(7, 3, 18, 29, kGrey);  // the frame
  c.Ellipse(7, 0, 18, 8, kGrey);
  c.Fill(9, 5, 14, 27, kBrown);
  c.Ellipse(9, 2, 14, 7, kBrown);
  for (int x = 12; x < 23; x += 4) c.Fill(x, 4, 1, 28, kDarkBrown);
  c.Fill(19, 18, 2, 2, kYellow);
  c.Outline(kClear, kInk);
  return c;
}

void WriteDemoTerrain(const std::string& folder) {
  // Terrain t takes the chips 4t .. 4t + 3: its four quarters.
  gamefolder::Bytes chips;
  gamefolder::MapPatterns patterns{};
  const std::vector<Terrain> terrains = Terrains();
  for (std::size_t t = 0; t < terrains.size(); ++t) {
    const Canvas tile = terrains[t].draw();
    for (int q = 0; q < 4; ++q) tile.AppendPart(chips, 16 * (q % 2), 16 * (q / 2), 16, 16);
    const auto first = static_cast<std::int16_t>(4 * t);
    patterns[static_cast<std::size_t>(terrains[t].pattern)] = {first, static_cast<std::int16_t>(first + 1),
                                                               static_cast<std::int16_t>(first + 2),
                                                               static_cast<std::int16_t>(first + 3)};
  }
  for (std::size_t p = 0; p < patterns.size(); ++p) {
    const bool listed = std::any_of(terrains.begin(), terrains.end(),
                                    [p](const Terrain& t) { return t.pattern == static_cast<int>(p); });
    if (!listed) patterns[p] = patterns[kGrassPattern];
  }
  chips.resize(gamefolder::PixelCount(gamefolder::PictureKind::MapChips), kClear);
  gamefolder::WritePicture(folder, gamefolder::kMapChipFile, gamefolder::PictureKind::MapChips, chips);
  gamefolder::WriteMapPatterns(folder, patterns);
}

}  // namespace demo
