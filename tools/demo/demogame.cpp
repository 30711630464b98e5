#include "tools/demo/demogame.h"

#include "tools/demo/demosound.h"
#include "tools/demo/demoworld.h"
#include "tools/gamefolder/files.h"
#include "tools/gamefolder/planar.h"

namespace demo {

namespace {

using gamefolder::Bytes;

// The title picture: a sky that darkens upward over a band of hills.
Bytes TitlePicture() {
  constexpr int kWidth = 640, kHeight = 400;
  Bytes pixels(kWidth * kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const int hill = 300 + (x * 7 % 97 < 48 ? x * 7 % 97 : 96 - x * 7 % 97) / 3;
      std::uint8_t c = static_cast<std::uint8_t>(1 + y / 60);
      if (y >= hill) c = 2;
      pixels[static_cast<std::size_t>(y * kWidth + x)] = c;
    }
  }
  return pixels;
}

}  // namespace

void WriteDemoGame(const std::string& folder) {
  gamefolder::MakeFolder(folder);
  gamefolder::WriteFile(gamefolder::Join(folder, "OpnTitle.dat"), gamefolder::EncodePlanar(TitlePicture(), 640, 400, 1));
  WriteDemoWorld(folder);
  WriteDemoSound(folder);
}

}  // namespace demo
