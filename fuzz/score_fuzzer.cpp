// MML scores through the music library: loaded from a file (as the game
// loads BGM<nn>.MML) and from memory, then played for a few seconds of
// music, which runs the sequencer over everything the compiler made.
#include <cstdint>

#include "fuzz/fuzzinput.h"
#include "fuzz/musicharness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::StartMusicLibrary();
  const std::string path = fuzzing::WriteInput("BGM01.MML", data, size);
  if (LoadBGM(path.c_str()) != -1) return 0;
  PlayBGM();
  fuzzing::PlayFor(8);
  StopBGM();
  LoadBGMFromMem(data, static_cast<std::int32_t>(size));
  PlayBGM();
  fuzzing::PlayFor(4);
  StopBGM();
  return 0;
}
