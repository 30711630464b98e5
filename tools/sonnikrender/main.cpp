// sonnikrender SCORE OUT.wav [--seconds N] [--sound SOUND.DAT] [--effect SLOT]
//
// Plays a score (and optionally a sound effect) through the music library's
// exports on a silent sound device and writes what the device would have
// played into a WAV file (22050 Hz, 16-bit, mono), for listening and checks.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "musiclib/device/nulldirectsound.h"
#include "musiclib/library.h"
#include "musiclib/sonnik.h"
#include "wavfile.h"

namespace {

constexpr std::int32_t kTrue = -1;
constexpr std::size_t kChunkSamples = 2756;

int Usage() {
  std::fputs("usage: sonnikrender SCORE OUT.wav [--seconds N] [--sound SOUND.DAT] [--effect SLOT]\n", stderr);
  return 2;
}

struct Options {
  std::string score, wav, sound;
  double seconds = 10;
  int effect = -1;
};

// The whole text as a number; "nan", "2x" and the like are not numbers here.
template <typename T>
bool WholeNumber(const char* text, T& value) {
  const char* end = text + std::strlen(text);
  const auto [stop, error] = std::from_chars(text, end, value);
  return error == std::errc() && stop == end;
}

bool Parse(int argc, char** argv, Options& o) {
  std::vector<std::string> plain;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool has_value = i + 1 < argc;
    if (arg == "--seconds" && has_value) {
      if (!WholeNumber(argv[++i], o.seconds) || !std::isfinite(o.seconds)) return false;
    } else if (arg == "--sound" && has_value) {
      o.sound = argv[++i];
    } else if (arg == "--effect" && has_value) {
      if (!WholeNumber(argv[++i], o.effect) || o.effect < 0) return false;
    } else if (arg.rfind("--", 0) == 0) {
      return false;
    } else {
      plain.push_back(arg);
    }
  }
  if (plain.size() != 2 || o.seconds <= 0 || o.seconds > 3600) return false;
  o.score = plain[0];
  o.wav = plain[1];
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) return Usage();

  sonnik::NullDirectSound* device = nullptr;
  sonnik::SetDirectSoundFactory([&device] {
    auto made = std::make_unique<sonnik::NullDirectSound>();
    device = made.get();
    return made;
  });
  if (Initialize(nullptr, 0) != kTrue) {
    std::fputs("sonnikrender: the music library did not start\n", stderr);
    return 1;
  }
  if (!options.sound.empty() && LoadSound(options.sound.c_str()) != kTrue) {
    std::fprintf(stderr, "sonnikrender: cannot read %s\n", options.sound.c_str());
    return 1;
  }
  if (LoadBGM(options.score.c_str()) != kTrue) {
    std::fprintf(stderr, "sonnikrender: cannot read %s\n", options.score.c_str());
    return 1;
  }
  PlayBGM();
  if (options.effect >= 0 && PlaySound(options.effect) != kTrue) {
    std::fprintf(stderr, "sonnikrender: sound slot %d plays nothing\n", options.effect);
  }

  const auto total = static_cast<std::size_t>(options.seconds * 22050);
  std::vector<std::int16_t> samples;
  samples.reserve(total);
  while (samples.size() < total) {
    const std::size_t n = std::min(kChunkSamples, total - samples.size());
    const std::vector<std::int16_t> played = device->Advance(n);
    samples.insert(samples.end(), played.begin(), played.end());
    Store(1);
  }
  Finalize();

  if (!sonnikrender::WriteWav(options.wav, samples)) {
    std::fprintf(stderr, "sonnikrender: cannot write %s\n", options.wav.c_str());
    return 1;
  }
  return 0;
}
