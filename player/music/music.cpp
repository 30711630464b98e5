/*
 * Plays background music and sound effects through a library that is in use between Open and
 * Close. SetSoundSystem opens and closes it, while SetBgmOn and SoundOn silence music and effects
 * separately. While the library is open, PlayBgm records the piece even with the music off, so
 * that SetBgmOn can start it later.
 */
#include "player/music/music.h"

#include <cmath>

#include "player/common/helpers.h"
#include "player/platform/gamefile.h"

namespace vn {

TVnMusic* SoundControl = nullptr;

TVnMusic::TVnMusic(std::unique_ptr<Sonnik> library, Clock& clock, std::string programFolder)
    : library_(std::move(library)), clock_(clock), programFolder_(std::move(programFolder)) {}

TVnMusic::~TVnMusic() { Close(); }

void TVnMusic::SetSoundSystem(bool on) {
  if (on == SoundSystemOn) return;
  SoundSystemOn = on;
  if (on) {
    Open();
    PlayBgm(CurrentBgm);
  } else {
    Close();
  }
}

void TVnMusic::SetBgmOn(bool on) {
  if (on == BgmOn) return;
  BgmOn = on;
  if (on) {
    Open();
    // PlayBgm would make the current piece its own predecessor and mark it as playing; switching
    // the music back on must alter neither.
    const int previous = PreviousBgm;
    const bool playing = BgmPlaying;
    PlayBgm(CurrentBgm);
    PreviousBgm = previous;
    BgmPlaying = playing;
  } else {
    StopBgm();
  }
}

void TVnMusic::SetFolder(const std::string& folder) {
  if (folder == MusicFolder) return;
  // The new folder is taken first, so that the library is handed the new
  // game's sound definitions, not the previous game's.
  MusicFolder = folder;
  if (IsOpen) LoadSoundDefinitions();
}

void TVnMusic::LoadSoundDefinitions() {
  if (MusicFolder.empty()) return;
  if (!library_->NeedsRewrittenSoundFile()) {
    library_->Load(FindGameFile(MusicFolder, "Sound.dat"));
    return;
  }
  // A game without a readable Sound.dat, or a program folder that cannot be
  // written, leaves the game silent instead of failing to open it.
  if (library_->ConvertSoundFile(MusicFolder, programFolder_)) library_->Load(programFolder_ + "Sound.dat");
}

void TVnMusic::Open() {
  if (IsOpen) return;
  library_->Initialize(nullptr, 1);
  CurrentBgm = 0;
  LoadSoundDefinitions();
  IsOpen = true;
}

void TVnMusic::Close() {
  // The destructor comes here as well, so a library already closed must not be finalized again.
  if (!IsOpen) return;
  library_->StopBGM();
  library_->StopSound();
  library_->Finalize();
  IsOpen = false;
}

void TVnMusic::StopAll() {
  CurrentBgm = 0;
  ReturnBgm = 1;
  library_->StopBGM();
  library_->StopSound();
}

void TVnMusic::PlayBgm(int n) {
  if (!IsOpen) {
    CurrentBgm = n;
    return;
  }
  if (SoundSystemOn && BgmOn) {
    library_->Load(FindGameFile(MusicFolder, "BGM/BGM" + IntToStr2(n) + ".MML"));
    library_->PlayBGM();
  }
  // Taken before CurrentBgm is overwritten, or the piece to go back to would be lost.
  PreviousBgm = CurrentBgm;
  CurrentBgm = n;
  BgmPlaying = true;
}

void TVnMusic::StopBgm() {
  if (IsOpen) library_->StopBGM();
}

void TVnMusic::ResumeBgm() {
  if (!IsOpen) return;
  if (library_->ResumeBGM() == 0) {
    // SetBgmOn returns at once when the flag does not change, so it is cleared first to have the
    // piece loaded and started again.
    BgmOn = false;
    SetBgmOn(true);
  }
}

void TVnMusic::PlaySe(int n) {
  if (!IsOpen || !SoundSystemOn || !SoundOn) return;
  StopSe();
  // Effect n is the library's sound n + 10: PlayHitSe plays 10 and then 22.
  library_->PlaySound(n + 10);
}

void TVnMusic::StopSe() {
  if (IsOpen) library_->StopSound();
}

void TVnMusic::PlayHitSe() {
  PlaySe(0);
  // The second PlaySe stops the first, so the wait lets it be heard; the caller is held up even
  // with effects off.
  clock_.Sleep(150);
  PlaySe(12);
}

void TVnMusic::SetBgmVolume(int percent) { library_->SetBGMVolume(LibraryVolume(percent)); }

void TVnMusic::SetSeVolume(int percent) { library_->SetSoundVolume(LibraryVolume(percent)); }

int LibraryVolume(int percent) {
  // The logarithm of 0 is not finite, so 0 and below take a fixed value; 100 gives log10(1) = 0
  // and the result 0.
  if (percent <= 0) return -10000;
  if (percent > 100) percent = 100;
  return static_cast<int>(1000.0 * std::log10(percent / 100.0) + 0.5);
}

}  // namespace vn
