// The game's music front end: background tunes and sound effects by number,
// music and effects switched on and off, volumes, and the game folder the
// tunes and sound definitions come from.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "player/music/sonnik.h"
#include "player/platform/clock.h"

namespace vn {

class TVnMusic {
 public:
  // `programFolder`: where the rewritten Sound.dat goes (with '/').
  TVnMusic(std::unique_ptr<Sonnik> library, Clock& clock, std::string programFolder);
  ~TVnMusic();
  TVnMusic(const TVnMusic&) = delete;
  TVnMusic& operator=(const TVnMusic&) = delete;

  void SetSoundSystem(bool on);
  void SetBgmOn(bool on);
  void SetFolder(const std::string& folder);
  void Open();
  void Close();
  void StopAll();
  void PlayBgm(int n);
  void PlayPreviousBgm() { PlayBgm(PreviousBgm); }
  void StopBgm();
  void ResumeBgm();
  void PlaySe(int n);
  void StopSe();
  void SetBgmVolume(int percent);
  void SetSeVolume(int percent);
  unsigned GetVersion() const { return library_->GetVersion(); }

  void PlayDecideSe() { PlaySe(5); }
  void PlayCancelSe() { PlaySe(2); }
  void PlayCursorSe() { PlaySe(1); }
  void PlayHealMagicSe() { PlaySe(3); }
  void PlayMagicSe() { PlaySe(4); }
  void PlayHitSe();
  void PlayMissSe() { PlaySe(19); }
  void PlayDamageSe() { PlaySe(12); }
  void PlayDoorSe() { PlaySe(14); }
  void PlayInnBgm() { PlayBgm(36); }

  bool IsOpen = false;
  bool SoundSystemOn = false;
  bool BgmPlaying = false;
  bool BgmOn = true;
  bool SoundOn = true;
  int CurrentBgm = 0;
  int PreviousBgm = 0;
  int ReturnBgm = 1;
  std::string MusicFolder;
  int NewGameBgm = 0;
  int BattleBgm = 0;
  int ShipBgm = 0;
  int AirshipBgm = 0;
  int SavedMapBgm = 0;

 private:
  void LoadSoundDefinitions();

  std::unique_ptr<Sonnik> library_;
  Clock& clock_;
  std::string programFolder_;
};

// Hundredths of a decibel for a percentage: 0 is silence (-10000); values
// outside 0..100 are taken as the nearest end.
int LibraryVolume(int percent);

// The one music front end while the program runs (null in tests that make
// their own): made before the main form, deleted after the game object.
extern TVnMusic* SoundControl;

}  // namespace vn
