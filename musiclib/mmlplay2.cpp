/*
 * Carries out the host's side of the player: loads texts into the score and the sound definitions,
 * and starts, stops and measures the two streams. Starting a stream fills the front of its ring
 * before the buffer plays, then hands over to the player thread or, without one, to the pump.
 * Public calls take the render lock themselves and it is not recursive, so a method that uses
 * another of them lets go of the lock first. Stopping a threaded stream is a handshake through its
 * atomic state.
 */
#include "musiclib/mmlplay2.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "musiclib/filereader.h"
#include "musiclib/textnormalizer.h"

namespace sonnik {

namespace {

// A stop call waits this long at most for the thread's acknowledgement.
constexpr std::chrono::milliseconds kStopWaitLimit{2000};

// Limits a volume to DirectSound's range in hundredths of a decibel: 500 becomes 0 (full), -20000
// becomes -10000 (silence).
std::int32_t ClampVolume(std::int32_t volume) { return std::clamp(volume, -10000, 0); }

}  // namespace

// Devices owns the channel devices while the sequencer gets plain pointers to them. They must be
// handed over before ResetChannels, which resets each device it knows.
TMMLPlay2::TMMLPlay2(ChannelDeviceFactory make_device) {
  std::array<TSoundDevice*, kChannelCount> devices{};
  for (int i = 0; i < kChannelCount; ++i) {
    Devices[i] = make_device(i, SoundBank, Noise);
    devices[i] = Devices[i].get();
  }
  Sequencer.SetDevices(devices);
  Sequencer.ResetChannels();
}

TMMLPlay2::~TMMLPlay2() {
  // The thread runs Execute on this object's members, so it is joined here; the base destructor's
  // own EndThread would come after they are gone.
  EndThread();
  if (DirectSound) DirectSound->OnBufferLost = nullptr;
}

bool TMMLPlay2::SetDirectSound(TDirectSound2* device) {
  std::lock_guard lock(render_);
  DirectSound = device;
  // Runs inside DirectSound->Restore, which only this player calls, with the
  // render lock held.
  if (device) device->OnBufferLost = [this] { RecreateBuffers(); };
  return MakeBuffers();
}

bool TMMLPlay2::SetBGMVolume(std::int32_t volume) {
  std::lock_guard lock(render_);
  // The clamped value is kept even without a buffer, so a ring made later can still be given it.
  bgm_volume_ = ClampVolume(volume);
  if (BgmBuffer) Note(BgmBuffer->SetVolume(bgm_volume_));
  return true;
}

bool TMMLPlay2::SetSoundVolume(std::int32_t volume) {
  std::lock_guard lock(render_);
  se_volume_ = ClampVolume(volume);
  if (SeBuffer) Note(SeBuffer->SetVolume(se_volume_));
  return true;
}

std::int32_t TMMLPlay2::GetBGMVolume() {
  std::lock_guard lock(render_);
  if (!BgmBuffer) return -10000;
  std::int32_t volume = 0;
  const BufferResult result = BgmBuffer->GetVolume(volume);
  Note(result);
  // When the buffer cannot be read, the last volume set stands in for it; without a buffer the
  // answer is -10000.
  return result == BufferResult::Ok ? volume : bgm_volume_;
}

std::int32_t TMMLPlay2::GetSoundVolume() {
  std::lock_guard lock(render_);
  if (!SeBuffer) return -10000;
  std::int32_t volume = 0;
  const BufferResult result = SeBuffer->GetVolume(volume);
  Note(result);
  return result == BufferResult::Ok ? volume : se_volume_;
}

bool TMMLPlay2::Load(const char* name) {
  if (!name) return false;
  // The last dot decides and case does not matter: "stage.1.mml" goes to LoadBGM. A name without a
  // dot is refused.
  const char* dot = std::strrchr(name, '.');
  if (!dot) return false;
  std::string extension(dot);
  for (char& c : extension) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (extension == ".MML") return LoadBGM(name);
  if (extension == ".DAT") return LoadSound(name);
  return false;
}

bool TMMLPlay2::LoadBGM(const char* name) {
  if (!name) return false;
  const auto bytes = ReadGameFile(name, kScoreFileLimit);
  return bytes && CompileText(bytes->data(), bytes->size());
}

bool TMMLPlay2::LoadSound(const char* name) {
  if (!name) return false;
  const auto bytes = ReadGameFile(name, kSoundFileLimit);
  return bytes && ParseText(bytes->data(), bytes->size());
}

bool TMMLPlay2::LoadBGMFromMem(const void* data, std::int32_t size) {
  // A null pointer is accepted only with size 0, which compiles an empty text.
  if (size < 0 || (!data && size > 0)) return false;
  return CompileText(static_cast<const std::uint8_t*>(data), static_cast<std::size_t>(size));
}

bool TMMLPlay2::LoadSoundFromMem(const void* data, std::int32_t size) {
  if (size < 0 || (!data && size > 0)) return false;
  return ParseText(static_cast<const std::uint8_t*>(data), static_cast<std::size_t>(size));
}

bool TMMLPlay2::CompileText(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> text = NormalizeText(data, size);
  const bool was_playing = BgmRunning;
  // Stopped before the lock is taken, because StopBGM takes the render lock itself. Music that was
  // playing starts again with the new score; otherwise the pending flag makes ResumeBGM begin it
  // from the top.
  if (was_playing) StopBGM();
  {
    std::lock_guard lock(render_);
    Compiler.CompileMML(text.data(), size);
    Sequencer.ResetChannels();  // the old code is gone
  }
  if (was_playing) {
    PlayBGM();
  } else {
    BgmRestartPending = true;
  }
  return true;
}

bool TMMLPlay2::ParseText(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> text = NormalizeText(data, size);
  std::lock_guard lock(render_);
  ParseSoundDefinitions(text.data(), size, SoundBank);
  return true;
}

bool TMMLPlay2::PlayBGM() {
  if (BgmRunning) return false;
  {
    std::lock_guard lock(render_);
    if (!Threaded) RecoverLostBuffers();
    ResetChannels();
    // Four chunks, 22048 bytes or half a second, are in the ring before the cursor starts to move.
    for (int i = 0; i < 4; ++i) {
      RenderBGMChunk();
      WriteBGMChunk();
    }
    if (BgmBuffer) Note(BgmBuffer->Play());
  }
  StartBgmStream();
  BgmRestartPending = false;
  return true;
}

void TMMLPlay2::StartBgmStream() {
  BgmRunning = true;
  // Set before Resume, so that the woken thread finds the stream running.
  BgmState = kRunning;
  if (Threaded) {
    Resume();
  } else {
    std::lock_guard lock(render_);
    Pump(2, 2);
  }
}

bool TMMLPlay2::StopBGM() {
  if (!BgmRunning) return true;
  if (Threaded) {
    StopStream(BgmState, true);
  } else {
    BgmState = kStopped;
    std::lock_guard lock(render_);
    StopBuffer(BgmBuffer.get());
  }
  BgmRunning = false;
  return true;
}

bool TMMLPlay2::ResumeBGM() {
  // After a new score there is no old position to go on from, so this becomes a full start.
  if (BgmRestartPending) return PlayBGM();
  if (BgmRunning) return false;
  {
    std::lock_guard lock(render_);
    if (!Threaded) RecoverLostBuffers();
    if (BgmBuffer) Note(BgmBuffer->Play());
  }
  StartBgmStream();
  return true;
}

bool TMMLPlay2::PlaySound(std::int32_t slot) {
  if (slot < 0 || slot >= kSoundSlotCount) return false;
  StopSound();
  {
    std::lock_guard lock(render_);
    if (!Threaded) RecoverLostBuffers();
    // The chain starts at its first definition that lasts.
    const TSoundDefinition* first = SoundBank.Definition(SoundBank.Slots[slot]);
    std::uint8_t record = SoundBank.Slots[slot];
    // Skips definitions of duration 0 along their Next links. If the slot names record 5 with
    // duration 0 and Next 9, and 9 lasts, record ends as 9. The hop limit ends a ring of
    // zero-length definitions, which would otherwise be followed for ever.
    for (int hops = 0; first && first->Duration == 0 && hops < kSoundDefinitionCount; ++hops) {
      record = first->Next;
      first = SoundBank.Definition(record);
    }
    if (!first || first->Duration == 0) return false;

    // Cursor, write position and free space go back to 0 together, so that the first chunk lands
    // where playing begins.
    if (SeBuffer) Note(SeBuffer->SetPlayCursor(0));
    SeWritePos = 0;
    SeFree = 0;
    SeRecord = record;
    SoundEffect.Start(first);
    SeChainActive = true;
    SeEndMark = -1;
    for (int i = 0; i < 4; ++i) {
      RenderSoundChunk();
      WriteSoundChunk();
    }
    SePlaying = true;
    SePrevPlay = 0;
    if (SeBuffer) Note(SeBuffer->Play());
  }
  SeState = kRunning;
  if (Threaded) Resume();
  return true;
}

bool TMMLPlay2::StopSound() {
  {
    std::lock_guard lock(render_);
    // The lock covers just this test; it must be free again for StopStream, which takes it and
    // then waits for the thread.
    if (!SePlaying) return true;
  }
  if (Threaded) {
    StopStream(SeState, false);
  } else {
    SeState = kStopped;
    std::lock_guard lock(render_);
    StopBuffer(SeBuffer.get());
  }
  std::lock_guard lock(render_);
  SePlaying = false;
  SeChainActive = false;
  return true;
}

std::int32_t TMMLPlay2::Store(std::int32_t chunks) {
  // In threaded mode the thread fills the rings, so a host's call writes nothing.
  if (Threaded) return 0;
  std::lock_guard lock(render_);
  return Pump(chunks, chunks);
}

void TMMLPlay2::StopStream(std::atomic<std::uint8_t>& state, bool bgm) {
  std::uint8_t expected = kRunning;
  // Only a running stream is asked to stop; one already stopped keeps its state, and the wait
  // below then ends at once.
  state.compare_exchange_strong(expected, kStopAsked);
  {
    std::lock_guard lock(render_);
    StopBuffer(bgm ? BgmBuffer.get() : SeBuffer.get());
  }
  // The thread acknowledges at the start of its next pass; one that does not
  // answer in time is not waited for any longer.
  if (!WaitForThread([&] { return state.load() != kStopAsked; }, kStopWaitLimit)) {
    // Changes the state only if the request is still unanswered, so an acknowledgement that
    // arrives just after the time limit is not overwritten.
    expected = kStopAsked;
    state.compare_exchange_strong(expected, kStopped);
  }
  // The thread may have started the buffer again before it saw the request.
  std::lock_guard lock(render_);
  StopBuffer(bgm ? BgmBuffer.get() : SeBuffer.get());
}

TMMLPlay2::StreamInfo TMMLPlay2::Streams() {
  std::lock_guard lock(render_);
  // The values must stay in the order in which StreamInfo declares its fields.
  return StreamInfo{BgmWritePos, BgmFree,        SeWritePos, SeFree,        SeEndMark,
                    BgmState,    SeState,        BgmRunning, SePlaying,     SeChainActive};
}

void TMMLPlay2::SetSoundBank(const TSoundBank& bank) {
  std::lock_guard lock(render_);
  SoundBank = bank;
}

}  // namespace sonnik
