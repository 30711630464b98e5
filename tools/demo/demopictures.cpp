#include "tools/demo/demopictures.h"

#include <array>
#include <cstdlib>
#include <string_view>

#include "tools/demo/canvas.h"
#include "tools/demo/democolours.h"
#include "tools/demo/demopeople.h"
#include "tools/demo/demoterrain.h"
#include "tools/gamefolder/pictures.h"

namespace demo {

namespace {

// The title picture's own colours.
enum TitleColour : std::uint8_t {
  kSkyTop = 1,  // 1..6: night to dawn
  kSkyBands = 6,
  kFarMountains = 7,
  kNearHills = 8,
  kCastle = 9,
  kLitWindow = 10,
  kGround = 11,
  kSun = 12,
  kLetters = 13,
  kLetterShade = 14,
  kStar = 15,
};

gamefolder::Palette16 TitlePalette() {
  return {{
      {0, 0, 0},
      {1, 1, 4}, {2, 2, 6}, {4, 3, 8}, {7, 4, 9}, {11, 6, 8}, {14, 9, 6},  // sky
      {5, 4, 9},    // far mountains
      {2, 3, 5},    // near hills
      {1, 1, 3},    // castle
      {15, 13, 6},  // lit window
      {1, 3, 2},    // ground
      {15, 14, 9},  // sun
      {15, 15, 11}, // letters
      {11, 5, 1},   // letter shade
      {15, 15, 15}, // stars
  }};
}

// A zigzag rising from 0 to `height` and back over every `period` pixels.
int Zigzag(int x, int period, int height) {
  const int half = period / 2;
  return height * std::abs(x % period - half) / half;
}

// Letters 5 × 7, one text of five marks a row.
struct Glyph {
  char letter;
  std::array<std::string_view, 7> rows;
};
constexpr Glyph kGlyphs[] = {
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
};

void DrawText(Canvas& c, std::string_view text, int x, int y, int scale, std::uint8_t colour) {
  for (char letter : text) {
    for (const Glyph& g : kGlyphs) {
      if (g.letter != letter) continue;
      for (int row = 0; row < 7; ++row) {
        for (int col = 0; col < 5; ++col) {
          if (g.rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] == '#') {
            c.Fill(x + col * scale, y + row * scale, scale, scale, colour);
          }
        }
      }
    }
    x += 6 * scale;
  }
}

void DrawCastle(Canvas& c, int x, int ground) {
  c.Fill(x + 25, ground - 90, 80, 90, kCastle);  // the keep
  for (int tower : {x, x + 100}) {
    c.Fill(tower, ground - 120, 30, 120, kCastle);
    for (int y = 0; y < 30; ++y) c.Row(tower + 15 - y / 2, tower + 14 + y / 2, ground - 150 + y, kCastle);  // spire
    c.Fill(tower + 12, ground - 100, 5, 8, kLitWindow);
    c.Fill(tower + 12, ground - 70, 5, 8, kLitWindow);
  }
  for (int m = x + 25; m < x + 105; m += 12) c.Fill(m, ground - 98, 7, 8, kCastle);  // battlements
  for (int w = x + 40; w < x + 95; w += 20) c.Fill(w, ground - 70, 5, 8, kLitWindow);
  c.Ellipse(x + 55, ground - 40, 20, 24, 0);  // the gate
  c.Fill(x + 55, ground - 28, 20, 28, 0);
}

gamefolder::Bytes TitlePicture() {
  constexpr int kWidth = 640, kHeight = 400, kHorizon = 300;
  Canvas c(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y) {
    // Six bands from night above to dawn at the horizon, mixed where they meet.
    const int band = y * kSkyBands / kHorizon, within = y * kSkyBands % kHorizon;
    for (int x = 0; x < kWidth; ++x) {
      int colour = kSkyTop + band;
      if (within * 4 >= kHorizon * 3 && (x + y) % 2 == 0) ++colour;
      c.Set(x, y, static_cast<std::uint8_t>(colour > kSkyBands ? kSkyBands : colour));
      if (y < 160 && Scatter(x, y, 7) == 0 && Scatter(x, y, 8) < 96) c.Set(x, y, kStar);
    }
  }
  c.Ellipse(420, 165, 90, 90, kSun);  // rising behind the mountains
  for (int x = 0; x < kWidth; ++x) {
    const int ridge = 215 + Zigzag(x, 210, 45) + Zigzag(x + 60, 70, 14);
    c.Fill(x, ridge, 1, kHeight - ridge, kFarMountains);
    const int hill = 285 + Zigzag(x + 120, 400, 30);
    c.Fill(x, hill, 1, kHeight - hill, kNearHills);
  }
  DrawCastle(c, 90, 292);
  for (int y = 340; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) c.Set(x, y, Scatter(x, y, 9) < 40 ? kNearHills : kGround);
  }
  constexpr std::string_view kTitle = "DEMO QUEST";
  constexpr int kScale = 7;
  const int left = (kWidth - static_cast<int>(kTitle.size()) * 6 * kScale + kScale) / 2;
  DrawText(c, kTitle, left + 4, 54, kScale, kLetterShade);
  DrawText(c, kTitle, left, 50, kScale, kLetters);
  return c.Pixels();
}

// A blue slime with a drop-shaped top.
Canvas Slime() {
  Canvas c(80, 96, kClear);
  c.Ellipse(8, 44, 64, 48, kBlue);
  for (int y = 18; y < 60; ++y) {
    const int half = (y - 18) * 20 / 42;
    c.Row(40 - half, 39 + half, y, kBlue);
  }
  c.Ellipse(18, 52, 14, 9, kLightBlue);  // the shine
  c.Ellipse(24, 22 + 36, 12, 14, kWhite);
  c.Ellipse(44, 22 + 36, 12, 14, kWhite);
  c.Ellipse(29, 63, 5, 7, kInk);
  c.Ellipse(49, 63, 5, 7, kInk);
  c.Row(33, 47, 80, kInk);  // a grin
  c.Set(32, 79, kInk);
  c.Set(48, 79, kInk);
  c.Outline(kClear, kInk);
  return c;
}

// A bat with scalloped wings.
Canvas Bat() {
  Canvas c(80, 96, kClear);
  for (int x = 0; x < 40; ++x) {
    // The left wing: from the shoulder out to the tip, its lower edge in three scallops.
    const int top = 30 + x / 4 - (x < 10 ? 10 - x : 0);
    const int bottom = 46 + (x * 3 / 4) / 2 - Zigzag(x, 14, 8);
    if (x >= 4) c.Fill(x, top, 1, bottom - top, kTan);
  }
  c.Paste(c.Mirrored(), 0, 0, kClear);
  c.Ellipse(28, 30, 24, 34, kTan);  // the body
  for (int y = 0; y < 10; ++y) {    // ears
    c.Row(30, 30 + y / 2, 22 + y, kTan);
    c.Row(49 - y / 2, 49, 22 + y, kTan);
  }
  c.Ellipse(32, 40, 6, 5, kRed);
  c.Ellipse(42, 40, 6, 5, kRed);
  c.Row(36, 44, 52, kInk);
  c.Fill(36, 53, 2, 4, kWhite);  // fangs
  c.Fill(42, 53, 2, 4, kWhite);
  c.Outline(kClear, kInk);
  return c;
}

// A green goblin with a club.
Canvas Goblin() {
  Canvas c(80, 96, kClear);
  c.Fill(28, 58, 9, 30, kDarkGreen);  // legs
  c.Fill(43, 58, 9, 30, kDarkGreen);
  c.Ellipse(22, 38, 36, 30, kBrown);  // a tunic of hide
  c.Ellipse(20, 10, 40, 34, kGreen);  // the head
  for (int y = 0; y < 12; ++y) {      // pointed ears
    c.Row(10 + y, 22, 18 + y / 2, kGreen);
    c.Row(58, 70 - y, 18 + y / 2, kGreen);
  }
  c.Ellipse(29, 20, 8, 8, kYellow);
  c.Ellipse(43, 20, 8, 8, kYellow);
  c.Fill(32, 22, 3, 4, kInk);
  c.Fill(46, 22, 3, 4, kInk);
  c.Row(32, 48, 34, kInk);  // a wide mouth with one tooth
  c.Fill(36, 35, 3, 3, kWhite);
  c.Fill(62, 30, 6, 40, kDarkBrown);  // the club, raised
  c.Ellipse(58, 14, 14, 20, kBrown);
  c.Ellipse(54, 48, 12, 10, kGreen);  // the hand holding it
  c.Outline(kClear, kInk);
  return c;
}

// A knight in red armour with a sword and shield.
Canvas Knight() {
  Canvas c(80, 96, kClear);
  c.Fill(28, 62, 10, 32, kGrey);  // legs
  c.Fill(42, 62, 10, 32, kGrey);
  c.Fill(22, 30, 36, 36, kRed);  // the breastplate
  c.Row(22, 57, 48, kDarkBrown);
  c.Ellipse(26, 4, 28, 30, kGrey);  // the helmet
  c.Fill(30, 16, 20, 4, kInk);      // its visor
  c.Fill(38, 0, 4, 6, kRed);        // a plume
  c.Fill(64, 6, 4, 52, kLightGrey);  // the sword
  c.Fill(58, 54, 16, 4, kYellow);
  c.Ellipse(4, 34, 24, 32, kBlue);  // the shield
  c.Fill(15, 40, 2, 20, kYellow);
  c.Row(8, 23, 49, kYellow);
  c.Outline(kClear, kInk);
  return c;
}

// The demon king: horns, a cape and burning eyes.
Canvas DemonKing() {
  Canvas c(80, 96, kClear);
  for (int y = 24; y < 96; ++y) {  // the cape, wider towards the ground
    const int half = 12 + (y - 24) * 26 / 72;
    c.Row(40 - half, 39 + half, y, kTan);
  }
  c.Fill(30, 34, 20, 50, kInk);  // the body
  c.Ellipse(26, 8, 28, 30, kSkin);
  c.Recolour(kSkin, kGrey);
  for (int y = 0; y < 14; ++y) {  // horns
    c.Row(20 + y / 3, 24 + y / 3, 2 + y, kWhite);
    c.Row(55 - y / 3, 59 - y / 3, 2 + y, kWhite);
  }
  c.Fill(31, 18, 7, 4, kRed);  // eyes
  c.Fill(43, 18, 7, 4, kRed);
  c.Row(33, 47, 29, kInk);
  for (int x = 34; x < 47; x += 4) c.Fill(x, 30, 2, 3, kWhite);  // fangs
  c.Fill(36, 44, 8, 8, kYellow);  // a gem on the chest
  c.Outline(kClear, kInk);
  return c;
}

void WriteEnemy(const std::string& folder, int number, const Canvas& picture) {
  gamefolder::WritePicture(folder, gamefolder::EnemyFileName(number), gamefolder::PictureKind::Enemy,
                           picture.Pixels());
}

}  // namespace

void WriteDemoPictures(const std::string& folder) {
  gamefolder::WritePalette(folder, gamefolder::kTitlePaletteFile, TitlePalette());
  gamefolder::WritePalette(folder, gamefolder::kMapPaletteFile, MapPalette());
  gamefolder::WritePalette(folder, gamefolder::kBattlePaletteFile, BattlePalette());
  gamefolder::WritePicture(folder, gamefolder::kTitlePictureFile, gamefolder::PictureKind::Title, TitlePicture());
  WriteDemoTerrain(folder);
  WriteDemoPeople(folder);
  WriteEnemy(folder, kSlimePicture, Slime());
  WriteEnemy(folder, kBatPicture, Bat());
  WriteEnemy(folder, kGoblinPicture, Goblin());
  WriteEnemy(folder, kKnightPicture, Knight());
  WriteEnemy(folder, kDemonKingPicture, DemonKing());
}

}  // namespace demo
