// The binding of the music library: libsonnik.so is opened at run time (beside
// the program first, then by the system's search), and every call goes through
// a wrapper that does nothing and returns 0 when its entry point is missing, so
// the game runs silently without the library. Also the rewrite of a game's
// sound-definition file for old library versions.
#pragma once

#include <string>

namespace vn {

// The library's entry points; any may be null. Results: -1 true, 0 false.
struct SonnikEntryPoints {
  int (*Initialize)(void* window, int threaded) = nullptr;
  int (*Finalize)() = nullptr;
  int (*Load)(const char* fileName) = nullptr;
  int (*PlayBGM)() = nullptr;
  int (*StopBGM)() = nullptr;
  int (*ResumeBGM)() = nullptr;
  int (*PlaySound)(int n) = nullptr;
  int (*StopSound)() = nullptr;
  int (*SetBGMVolume)(int centibels) = nullptr;
  int (*GetBGMVolume)() = nullptr;
  int (*SetSoundVolume)(int centibels) = nullptr;
  int (*GetSoundVolume)() = nullptr;
  int (*Store)(int n) = nullptr;
};

class Sonnik {
 public:
  // Opens the library: `path` when given, else libsonnik.so beside the program,
  // else by name. A missing library gives version 0 and no entry points.
  explicit Sonnik(const std::string& path = {});
  // Binds given entry points (tests): `version` as the library would report.
  Sonnik(const SonnikEntryPoints& entries, unsigned version);
  ~Sonnik();
  Sonnik(const Sonnik&) = delete;
  Sonnik& operator=(const Sonnik&) = delete;

  int Initialize(void* window, int threaded);
  int Finalize();
  int Load(const std::string& fileName);
  int PlayBGM();
  int StopBGM();
  int ResumeBGM();
  int PlaySound(int n);
  int StopSound();
  int SetBGMVolume(int centibels);
  int SetSoundVolume(int centibels);

  // 0 without the library, 60 for one without a version function.
  unsigned GetVersion() const { return version_; }
  // Versions up to this one read a rewritten copy of the game's Sound.dat.
  static constexpr unsigned kLastVersionNeedingRewrite = 62;
  bool NeedsRewrittenSoundFile() const { return version_ <= kLastVersionNeedingRewrite; }

  // Rewrites the "SOUND:" lines of `gameFolder`'s Sound.dat into
  // `programFolder` + "Sound.dat" (replaced through a temporary file). Does
  // nothing for versions above 62. Returns false, writing nothing, when the
  // game's file cannot be read (an earlier copy is then removed, so that no
  // other game's sounds are loaded) or the copy cannot be written.
  bool ConvertSoundFile(const std::string& gameFolder, const std::string& programFolder) const;

  // A "SOUND:" line with a tone unit of 0 gets tone unit 1; every other line,
  // also one too short to hold a tone unit, is returned unchanged.
  static std::string ConvertSoundLine(const std::string& line);

 private:
  void* module_ = nullptr;
  SonnikEntryPoints entries_;
  unsigned version_ = 0;
};

}  // namespace vn
