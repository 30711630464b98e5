// The game's picture files: headerless planar images (planar.h) whose kind,
// and so their size, follows from the file name.
#pragma once

#include <string>

#include "tools/gamefolder/files.h"

namespace gamefolder {

enum class PictureKind { Character = 0, CharacterSet = 1, MapChips = 2, Enemy = 3, Title = 4 };

struct PictureGeometry {
  int width;
  int height;
  int count;
};

PictureGeometry GeometryOf(PictureKind kind);
// Pixels of all images of the kind: width × height × count.
std::size_t PixelCount(PictureKind kind);
// Bytes of the kind's file: half its pixel count.
std::size_t PictureFileSize(PictureKind kind);

// File names of the game folder.
inline const char* const kTitlePictureFile = "OpnTitle.dat";  // Title
inline const char* const kMapChipFile = "MapChip.dat";         // MapChips
// Object sheet 0 is "Chr-A.dat" (or "Chr_A.dat" with `underscore`), 1 "Chr-B.dat".
std::string ObjectSheetFileName(int sheet, bool underscore = false);
std::string CharacterFileName(int number);  // "Chr05.dat": Character
std::string EnemyFileName(int number);      // "Enemy07.dat": Enemy

// The file of a picture: `colours` holds PixelCount(kind) colours 0..15, the
// images one after the other, each row by row. Throws std::invalid_argument
// on a wrong count.
Bytes EncodePicture(PictureKind kind, const Bytes& colours);
void WritePicture(const std::string& folder, const std::string& name, PictureKind kind, const Bytes& colours);

}  // namespace gamefolder
