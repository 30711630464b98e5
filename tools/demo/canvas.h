// A small picture of colours 0..15 to draw the demo game's pictures on, with
// the few shapes they are made of.
#pragma once

#include <cstdint>

#include "tools/gamefolder/files.h"

namespace demo {

class Canvas {
 public:
  Canvas(int width, int height, std::uint8_t background = 0);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Points outside the canvas are left out.
  void Set(int x, int y, std::uint8_t colour);
  std::uint8_t At(int x, int y) const;
  void Fill(int x, int y, int w, int h, std::uint8_t colour);
  // An ellipse in the box of `w` × `h` pixels at (x, y).
  void Ellipse(int x, int y, int w, int h, std::uint8_t colour);
  // A horizontal line from x0 to x1 inclusive.
  void Row(int x0, int x1, int y, std::uint8_t colour) { Fill(x0, y, x1 - x0 + 1, 1, colour); }
  // Copies `other` to (x, y), leaving out its pixels of colour `transparent`.
  void Paste(const Canvas& other, int x, int y, int transparent = -1);
  // The canvas mirrored left to right.
  Canvas Mirrored() const;
  // Every pixel of colour `from` becomes `to`.
  void Recolour(std::uint8_t from, std::uint8_t to);
  // Every pixel of colour `empty` beside (not diagonally) one of another
  // colour becomes `ink`: an outline around the shapes.
  void Outline(std::uint8_t empty, std::uint8_t ink);

  const gamefolder::Bytes& Pixels() const { return pixels_; }
  // Appends the pixels of the `w` × `h` square at (x, y), row by row.
  void AppendPart(gamefolder::Bytes& out, int x, int y, int w, int h) const;

 private:
  int width_;
  int height_;
  gamefolder::Bytes pixels_;
};

// A fixed pseudo-random value 0..255 for a point: texture that looks scattered
// but is the same in every build.
std::uint8_t Scatter(int x, int y, int seed);

}  // namespace demo
