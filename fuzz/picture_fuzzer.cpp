// Picture and palette files through the image library's exports: the kind
// test by size, the decoder for every kind and both pixel formats, and the
// palette reader, each on the same bytes.
#include <cstdint>
#include <vector>

#include "fuzz/fuzzinput.h"
#include "imagelib/varnelg.h"

namespace {

const VGImageInfo kKinds[] = {
    {ikCharacter, 32, 32, 8}, {ikCharacterSet, 32, 32, 64}, {ikMapChip, 16, 16, 512},
    {ikEnemy, 80, 96, 1},     {ikTitle, 640, 400, 1},
};

void Decode(const char* path, const VGImageInfo& info, int format) {
  const std::size_t bytes = static_cast<std::size_t>(info.Width * info.Height / (format == vpPacked4 ? 2 : 1));
  std::vector<std::vector<std::uint8_t>> images(static_cast<std::size_t>(info.Count), std::vector<std::uint8_t>(bytes));
  std::vector<std::uint8_t*> pointers;
  for (auto& image : images) pointers.push_back(image.data());
  VGLoadImage(path, pointers.data(), &info, format);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzzing::WriteInput("picture.dat", data, size);
  VGImageInfo info{};
  if (VGGetImageInfo(path.c_str(), &info)) Decode(path.c_str(), info, vpIndexed8);
  // Every kind is tried whatever the size: longer files load their start,
  // shorter ones must fail cleanly.
  for (const VGImageInfo& kind : kKinds) {
    Decode(path.c_str(), kind, vpIndexed8);
    Decode(path.c_str(), kind, vpPacked4);
  }
  std::uint8_t entries[64];
  VGLoadPalette(path.c_str(), entries);
  return 0;
}
