// The player's streams: chunk writers, free-space measurement, the thread's
// pass and the non-threaded pump. Everything here runs with the render lock
// held, except Execute, which takes it for each pass.
#include <algorithm>

#include "musiclib/mmlplay2.h"
#include "musiclib/threadpriority.h"

namespace sonnik {

namespace {

// A sound-effect chunk whose write keeps failing is dropped after this many
// tries.
constexpr int kSeWriteAttempts = 4;
// A lost device is asked to come back at most this often.
constexpr std::chrono::milliseconds kRestoreInterval{500};
// Free space above which a stream renders at raised priority: four chunks.
constexpr std::int32_t kUrgentFree = 4 * kChunkBytes;
constexpr std::chrono::milliseconds kIdleSleep{25};

// Bytes free behind the play cursor of a ring of `size` bytes.
std::int32_t FreeSpace(std::uint32_t play, std::int32_t write, std::int32_t size) {
  const auto p = static_cast<std::int32_t>(play);
  return p >= write ? p - write : size - (write - p);
}

}  // namespace

void TMMLPlay2::Note(BufferResult result) {
  if (result == BufferResult::Lost) buffers_lost_ = true;
}

void TMMLPlay2::StopBuffer(SoundBuffer* buffer) {
  if (buffer) Note(buffer->Stop());
}

void TMMLPlay2::RestartAtWritePosition() {
  // The cursor has run past the music written: stop, and go on from the next
  // chunk written instead of from what the ring held a lap ago.
  StopBuffer(BgmBuffer.get());
  Note(BgmBuffer->SetPlayCursor(static_cast<std::uint32_t>(BgmWritePos)));
}

bool TMMLPlay2::MakeBuffers() {
  BgmBuffer.reset();
  SeBuffer.reset();
  if (!DirectSound) return false;
  BgmBuffer = DirectSound->CreateBuffer(kBgmRingBytes);
  SeBuffer = DirectSound->CreateBuffer(kSeRingBytes);
  if (BgmBuffer) BgmBuffer->SetVolume(bgm_volume_);
  if (SeBuffer) SeBuffer->SetVolume(se_volume_);
  return BgmBuffer && SeBuffer;
}

void TMMLPlay2::RecreateBuffers() {
  buffers_lost_ = !MakeBuffers();
  // The new rings are silent and stopped. The music goes on from the next
  // chunk written: with the cursor on the write position and the whole ring
  // counted free, the next measurement restarts it there as after an
  // underrun. A running effect is lost.
  if (BgmBuffer) {
    Note(BgmBuffer->SetPlayCursor(static_cast<std::uint32_t>(BgmWritePos)));
    BgmFree = kBgmRingBytes;
  }
  if (SePlaying) {
    SePlaying = false;
    SeChainActive = false;
    std::uint8_t expected = kRunning;
    SeState.compare_exchange_strong(expected, Threaded ? kStopAsked : kStopped);
  }
}

void TMMLPlay2::RecoverLostBuffers() {
  if (!buffers_lost_ || !DirectSound) return;
  const auto now = std::chrono::steady_clock::now();
  if (now < next_restore_) return;
  next_restore_ = now + kRestoreInterval;
  DirectSound->Restore();  // recreates the rings through OnBufferLost
}

void TMMLPlay2::ResetChannels() {
  Sequencer.ResetChannels();
  if (BgmBuffer) Note(BgmBuffer->SetPlayCursor(0));
  BgmWritePos = 0;
  BgmFree = 0;
}

void TMMLPlay2::RenderBGMChunk() { Sequencer.RenderBGMChunk(MixBuffer.data(), MixBuffer.size()); }

bool TMMLPlay2::WriteBGMChunk() {
  if (!BgmBuffer) return false;
  const BufferResult result = BgmBuffer->Write(static_cast<std::uint32_t>(BgmWritePos), MixBuffer.data(), kChunkBytes);
  Note(result);
  if (result != BufferResult::Ok) return false;  // the chunk is dropped
  BgmWritePos += kChunkBytes;
  if (BgmWritePos >= kBgmRingBytes) BgmWritePos -= kBgmRingBytes;
  return true;
}

void TMMLPlay2::RenderSoundChunk() {
  MixBuffer.fill(0);
  std::int16_t* out = MixBuffer.data();
  std::int16_t* const end = out + MixBuffer.size();
  int links = 0;
  while (SeChainActive) {
    out = SoundEffect.Render(out, end);
    if (out >= end) break;
    // The definition is over: the next one of the chain goes on from here.
    const TSoundDefinition* played = SoundBank.Definition(SeRecord);
    SeRecord = played ? played->Next : 0;
    const TSoundDefinition* next = SoundBank.Definition(SeRecord);
    if (next && ++links <= kSoundDefinitionCount) {
      SoundEffect.Start(next);
    } else {
      SeChainActive = false;
    }
  }
}

bool TMMLPlay2::WriteSoundChunk() {
  bool written = false;
  for (int attempt = 0; SeBuffer && attempt < kSeWriteAttempts; ++attempt) {
    const BufferResult result = SeBuffer->Write(static_cast<std::uint32_t>(SeWritePos), MixBuffer.data(), kChunkBytes);
    Note(result);
    if (result == BufferResult::Ok) {
      SeWritePos += kChunkBytes;
      if (SeWritePos >= kSeRingBytes) SeWritePos -= kSeRingBytes;
      written = true;
      break;
    }
    if (result == BufferResult::Lost) break;
  }
  // The stream ends where the chunk that holds the effect's last sample ends.
  if (!SeChainActive && SeEndMark == -1) SeEndMark = SeWritePos;
  return written;
}

bool TMMLPlay2::MeasureBgm(bool& underrun) {
  if (!BgmBuffer) return false;
  std::uint32_t cursor = 0;
  const BufferResult result = BgmBuffer->GetPlayCursor(cursor);
  Note(result);
  if (result != BufferResult::Ok) return false;
  const std::int32_t fresh = FreeSpace(cursor, BgmWritePos, kBgmRingBytes);
  // Free space that shrank by more than half the ring: the cursor overtook
  // the write position.
  underrun = BgmFree - fresh > kBgmRingBytes / 2;
  BgmFree = fresh;
  return true;
}

bool TMMLPlay2::ReadSeCursor(std::uint32_t& cursor) {
  if (!SeBuffer) return false;
  const BufferResult result = SeBuffer->GetPlayCursor(cursor);
  Note(result);
  return result == BufferResult::Ok;
}

bool TMMLPlay2::MeasureSe(std::uint32_t cursor, bool& underrun) {
  const std::int32_t fresh = FreeSpace(cursor, SeWritePos, kSeRingBytes);
  underrun = SeFree - fresh > kSeRingBytes / 2;
  SeFree = fresh;
  return true;
}

bool TMMLPlay2::SeEndReached(std::uint32_t cursor) const {
  const auto cur = static_cast<std::int32_t>(cursor);
  const std::int32_t prev = SePrevPlay;
  const std::int32_t end = SeEndMark;
  if (end < 0) return false;
  if (cur >= prev) return prev <= end && end <= cur;
  return end >= prev || end <= cur;  // the cursor wrapped
}

void TMMLPlay2::KeepBgmPlaying(bool underrun) {
  if (underrun) {
    RestartAtWritePosition();
    return;
  }
  bool playing = true;
  const BufferResult result = BgmBuffer->IsPlaying(playing);
  Note(result);
  if (result == BufferResult::Ok && !playing) Note(BgmBuffer->Play());
}

bool TMMLPlay2::ThreadPass(ThreadPriority& priority) {
  RecoverLostBuffers();
  bool wrote = false;
  bool bgm_urgent = false;

  bool underrun = false;
  if (BgmState == kRunning && MeasureBgm(underrun)) {
    if (BgmState == kRunning) {
      KeepBgmPlaying(underrun);
    }
    if (underrun || BgmFree > kChunkBytes) {
      bgm_urgent = BgmFree > kUrgentFree;
      if (bgm_urgent) priority.Raise();
      RenderBGMChunk();
      wrote = WriteBGMChunk() || wrote;
      priority.Lower();
    }
  }

  std::uint32_t cursor = 0;
  if (SeState == kRunning && ReadSeCursor(cursor)) {
    if (SeEndReached(cursor)) {
      const BufferResult result = SeBuffer->Stop();
      Note(result);
      SePlaying = result != BufferResult::Ok;
      std::uint8_t expected = kRunning;
      SeState.compare_exchange_strong(expected, kStopAsked);
    }
    if (SePlaying) {
      SePrevPlay = static_cast<std::int32_t>(cursor);
      MeasureSe(cursor, underrun);
      if (underrun || SeFree > kChunkBytes) {
        if (SeFree > kUrgentFree || bgm_urgent) priority.Raise();
        RenderSoundChunk();
        wrote = WriteSoundChunk() || wrote;
        priority.Lower();
      }
    }
  }
  return wrote;
}

void TMMLPlay2::Execute() {
  ThreadPriority priority;
  while (!Terminated()) {
    // Acknowledge stop requests: the stopping side waits for this.
    Acknowledge([&] {
      std::uint8_t expected = kStopAsked;
      BgmState.compare_exchange_strong(expected, kStopped);
      expected = kStopAsked;
      SeState.compare_exchange_strong(expected, kStopped);
    });
    if (BgmState == kStopped && SeState == kStopped) {
      Suspend([&] { return BgmState != kStopped || SeState != kStopped; });
      continue;
    }
    bool wrote;
    {
      std::lock_guard lock(render_);
      wrote = ThreadPass(priority);
    }
    if (!wrote) Sleep(kIdleSleep);
  }
}

std::int32_t TMMLPlay2::Pump(std::int32_t min, std::int32_t max) {
  RecoverLostBuffers();
  const std::int64_t lo = min;
  const std::int64_t hi = max;
  std::int32_t written = 0;

  if (BgmRunning) {
    const std::int64_t attempts = BgmFree > kBgmRingBytes / 2 ? hi : BgmFree > kBgmRingBytes / 4 ? (lo + hi + 1) / 2 : lo;
    for (std::int64_t a = 0; a < attempts; ++a) {
      bool underrun = false;
      if (!MeasureBgm(underrun)) break;
      if (BgmState == kRunning) {
        KeepBgmPlaying(underrun);
      }
      if (!underrun && BgmFree <= kChunkBytes) break;
      RenderBGMChunk();
      if (!WriteBGMChunk()) break;
      ++written;
    }
  }

  if (SePlaying) {
    const std::int64_t attempts = SeFree > kSeRingBytes / 3 ? hi : SeFree > kUrgentFree ? (lo + hi) / 2 : lo;
    for (std::int64_t a = 0; a < attempts; ++a) {
      std::uint32_t cursor = 0;
      if (!ReadSeCursor(cursor)) break;
      bool stopped = false;
      if (SeEndReached(cursor)) {
        const BufferResult result = SeBuffer->Stop();
        Note(result);
        SePlaying = result != BufferResult::Ok;
        stopped = true;
      }
      SePrevPlay = static_cast<std::int32_t>(cursor);
      bool wrote = false;
      if (SePlaying) {
        bool underrun = false;
        MeasureSe(cursor, underrun);
        if (underrun || SeFree > kChunkBytes) {
          RenderSoundChunk();
          wrote = WriteSoundChunk();
          if (wrote) ++written;
        }
      }
      if (!wrote || stopped) break;
    }
  }
  return written;
}

}  // namespace sonnik
