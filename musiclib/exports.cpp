// The 18 exported functions. They are called from one host thread; every one
// turns failures into its result and lets nothing escape.
#include "musiclib/sonnik.h"

#include "musiclib/device/sdldirectsound.h"
#include "musiclib/library.h"

namespace sonnik {

namespace {

// Success is -1, not 1, so a caller comparing a result with 1 would miss it.
constexpr std::int32_t kTrue = -1;
constexpr std::int32_t kFalse = 0;
constexpr std::int32_t kVersion = 75;

// Everything the exports share: the player works on the device through a plain pointer, so the
// device must outlive it.
struct Library {
  DirectSoundFactory factory;
  std::unique_ptr<TDirectSound2> device;
  bool primary = false;
  std::unique_ptr<TMMLPlay2> player;

  // The player goes first because it still points to the device. The factory stays, so a later
  // Initialize makes its device the same way. Calling this twice does no harm, as the second call
  // finds nothing to release.
  void Finalize() {
    player.reset();
    primary = false;
    device.reset();
  }
  // Unloading the library finalizes it.
  ~Library() { Finalize(); }
};

Library& State() {
  static Library library;
  return library;
}

std::int32_t Result(bool value) { return value ? kTrue : kFalse; }

// Runs `action` on the player; `absent` without one or when it fails.
template <typename Action>
std::int32_t WithPlayer(std::int32_t absent, Action action) {
  // Looked up afresh on each call, so after Finalize the exports fall back to `absent` instead of
  // using an old pointer.
  TMMLPlay2* player = State().player.get();
  if (!player) return absent;
  try {
    return action(*player);
  } catch (...) {
    return absent;
  }
}

// Works in stages: device, output, player. Each stage is skipped when an earlier call has
// completed it, so a repeated call resumes at the first missing one. Once a player exists, a new
// value of `threaded` has no effect.
std::int32_t Initialize(bool threaded) {
  Library& s = State();
  bool result = true;
  // Remembered before the device is made, so that a failure further down undoes only what this
  // call created.
  const bool made_device = !s.device;
  if (!s.device) {
    s.device = s.factory ? s.factory() : SdlDirectSound::Create();
    result = s.device != nullptr;
  }
  if (result && !s.primary) {
    // If the output cannot be opened the device is kept, and the next call tries OpenPrimary on it
    // again.
    s.primary = s.device->OpenPrimary();
    result = s.primary;
  }
  if (result && !s.player) {
    auto player = std::make_unique<TMMLPlay2>();
    player->Threaded = threaded;
    if (player->SetDirectSound(s.device.get())) {
      player->SetBGMVolume(0);
      player->SetSoundVolume(0);
      s.player = std::move(player);
    } else {
      // Without its rings the player is no use: undo this call.
      player.reset();
      result = false;
      // A device from an earlier call stays, with its output still open; only the new player is
      // dropped.
      if (made_device) s.Finalize();
    }
  }
  return Result(result);
}

}  // namespace

// The factory is consulted only while there is no device, so a change takes effect before the
// first Initialize or after Finalize.
void SetDirectSoundFactory(DirectSoundFactory factory) { State().factory = std::move(factory); }
TMMLPlay2* CurrentPlayer() { return State().player.get(); }
TDirectSound2* CurrentDirectSound() { return State().device.get(); }

}  // namespace sonnik

using sonnik::Result;
using sonnik::WithPlayer;
using sonnik::kFalse;
using Player = sonnik::TMMLPlay2;

extern "C" {

std::int32_t SONNIK_CALL Initialize(void* /*window*/, std::int32_t threaded) {
  // This call does not go through WithPlayer, so it needs its own catch to keep exceptions from
  // crossing the C boundary.
  try {
    return sonnik::Initialize(threaded != 0);
  } catch (...) {
    return kFalse;
  }
}

// Reports success even when nothing was initialized.
std::int32_t SONNIK_CALL Finalize() {
  sonnik::State().Finalize();
  return sonnik::kTrue;
}

std::int32_t SONNIK_CALL Load(const char* name) {
  return WithPlayer(kFalse, [&](Player& p) { return Result(p.Load(name)); });
}

std::int32_t SONNIK_CALL PlayBGM() {
  return WithPlayer(kFalse, [](Player& p) { return Result(p.PlayBGM()); });
}

std::int32_t SONNIK_CALL StopBGM() {
  return WithPlayer(kFalse, [](Player& p) { return Result(p.StopBGM()); });
}

std::int32_t SONNIK_CALL PlaySound(std::int32_t slot) {
  // Slots outside 0 to 255 are turned away before the player is looked up: -1 and 256 both give
  // kFalse.
  if (slot < 0 || slot > 255) return kFalse;
  return WithPlayer(kFalse, [&](Player& p) { return Result(p.PlaySound(slot)); });
}

std::int32_t SONNIK_CALL StopSound() {
  return WithPlayer(kFalse, [](Player& p) { return Result(p.StopSound()); });
}

std::int32_t SONNIK_CALL SetBGMVolume(std::int32_t volume) {
  return WithPlayer(kFalse, [&](Player& p) { return Result(p.SetBGMVolume(volume)); });
}

std::int32_t SONNIK_CALL GetBGMVolume() {
  // Without a player the answer is -10000, the value the sound buffers use for silence, since
  // kFalse is 0 and would read as full level.
  return WithPlayer(-10000, [](Player& p) { return p.GetBGMVolume(); });
}

std::int32_t SONNIK_CALL SetSoundVolume(std::int32_t volume) {
  return WithPlayer(kFalse, [&](Player& p) { return Result(p.SetSoundVolume(volume)); });
}

std::int32_t SONNIK_CALL GetSoundVolume() {
  return WithPlayer(-10000, [](Player& p) { return p.GetSoundVolume(); });
}

std::int32_t SONNIK_CALL Store(std::int32_t chunks) {
  // Here 0 stands for failure, as the player's own number is passed on without going through
  // Result.
  return WithPlayer(0, [&](Player& p) { return p.Store(chunks); });
}

// Needs no player, so it answers before Initialize too.
std::int32_t SONNIK_CALL GetVersion() { return sonnik::kVersion; }

std::int32_t SONNIK_CALL ResumeBGM() {
  return WithPlayer(kFalse, [](Player& p) { return Result(p.ResumeBGM()); });
}

std::int32_t SONNIK_CALL LoadBGM(const char* name) {
  return WithPlayer(kFalse, [&](Player& p) { return Result(p.LoadBGM(name)); });
}

std::int32_t SONNIK_CALL LoadSound(const char* name) {
  return WithPlayer(kFalse, [&](Player& p) { return Result(p.LoadSound(name)); });
}

std::int32_t SONNIK_CALL LoadBGMFromMem(const void* data, std::int32_t size) {
  return WithPlayer(kFalse, [&](Player& p) { return Result(p.LoadBGMFromMem(data, size)); });
}

std::int32_t SONNIK_CALL LoadSoundFromMem(const void* data, std::int32_t size) {
  return WithPlayer(kFalse, [&](Player& p) { return Result(p.LoadSoundFromMem(data, size)); });
}

}  // extern "C"
