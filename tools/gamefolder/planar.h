// The game's headerless 16-colour pictures: each image is four bit planes one
// after the other, each plane in row order, eight pixels a byte, leftmost
// pixel in the most significant bit.
#pragma once

#include "tools/gamefolder/files.h"

namespace gamefolder {

// Encodes `count` images of width × height colours (0..15, one byte each,
// images one after the other) into the planar file format.
Bytes EncodePlanar(const Bytes& colours, int width, int height, int count);

}  // namespace gamefolder
