// Sound-definition files through the music library: loaded from a file (as
// the game loads Sound.dat), then every slot played for a while; the drum
// sounds play through a short score that strikes each drum, and through the
// input itself read as a score (the definitions' parser skips score lines,
// the compiler skips definition lines), so that an input can strike its own
// sounds in loops of its own.
#include <cstdint>

#include "fuzz/fuzzinput.h"
#include "fuzz/musicharness.h"

namespace {

constexpr char kDrums[] = "D:T200L16ABCDEFG\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::StartMusicLibrary();
  const std::string path = fuzzing::WriteInput("Sound.dat", data, size);
  if (LoadSound(path.c_str()) != -1) return 0;
  for (int slot = 0; slot < 64; ++slot) {
    if (PlaySound(slot) == -1) fuzzing::PlayFor(2);
  }
  StopSound();
  LoadBGMFromMem(kDrums, sizeof kDrums - 1);
  PlayBGM();
  fuzzing::PlayFor(8);
  StopBGM();
  LoadBGMFromMem(data, static_cast<std::int32_t>(size));
  PlayBGM();
  fuzzing::PlayFor(8);
  StopBGM();
  LoadSoundFromMem(data, static_cast<std::int32_t>(size));
  return 0;
}
