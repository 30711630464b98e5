// The player: two PCM streams, the music (BGM) and the sound effects, each
// kept ahead of the play cursor of its own looping ring. Sound is made in
// chunks of 1/8 s rendered into one chunk buffer and copied into the ring; in
// threaded mode the player thread writes chunks whenever a ring has room, in
// non-threaded mode the host pumps with Store.
//
// One render lock guards everything the thread and the host share (rings,
// write positions, score, devices, sound definitions); the two stream states
// are atomics, so stop calls can wait for the thread without holding it.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>

#include "musiclib/channeldevices.h"
#include "musiclib/instruments.h"
#include "musiclib/mmlcompiler.h"
#include "musiclib/mmlplaytemplate.h"
#include "musiclib/mmlscore.h"
#include "musiclib/sequencer.h"
#include "musiclib/sounddefinitions.h"
#include "musiclib/soundeffect.h"

namespace sonnik {

class ThreadPriority;

constexpr std::int32_t kChunkBytes = 5512;
constexpr std::int32_t kChunkSamples = kChunkBytes / 2;
constexpr std::int32_t kBgmRingBytes = 32 * kChunkBytes;  // 4 s
constexpr std::int32_t kSeRingBytes = 16 * kChunkBytes;   // 2 s

// Stream states.
constexpr std::uint8_t kRunning = 0;
constexpr std::uint8_t kStopAsked = 1;
constexpr std::uint8_t kStopped = 2;

class TMMLPlay2 final : public TMMLPlayTemplate {
 public:
  explicit TMMLPlay2(ChannelDeviceFactory make_device = CreateChannelDevice);
  ~TMMLPlay2() override;

  bool SetDirectSound(TDirectSound2* device) override;
  bool SetBGMVolume(std::int32_t volume) override;
  bool SetSoundVolume(std::int32_t volume) override;
  std::int32_t GetBGMVolume() override;
  std::int32_t GetSoundVolume() override;
  bool Load(const char* name) override;
  bool LoadBGM(const char* name) override;
  bool LoadSound(const char* name) override;
  bool LoadBGMFromMem(const void* data, std::int32_t size) override;
  bool LoadSoundFromMem(const void* data, std::int32_t size) override;
  bool PlayBGM() override;
  bool StopBGM() override;
  bool ResumeBGM() override;
  bool PlaySound(std::int32_t slot) override;
  bool StopSound() override;
  std::int32_t Store(std::int32_t chunks) override;

  // A look at the streams, for tests and tools.
  struct StreamInfo {
    std::int32_t BgmWritePos, BgmFree, SeWritePos, SeFree, SeEndMark;
    std::uint8_t BgmState, SeState;
    bool BgmRunning, SePlaying, SeChainActive;
  };
  StreamInfo Streams();
  // Replaces the sound definitions.
  void SetSoundBank(const TSoundBank& bank);

 protected:
  void Execute() override;

 private:
  // Everything below runs with render_ held.
  void RecreateBuffers();
  bool MakeBuffers();
  void RecoverLostBuffers();
  void ResetChannels();
  void RenderBGMChunk();
  bool WriteBGMChunk();
  void RenderSoundChunk();
  bool WriteSoundChunk();
  // Measures a ring's free space behind its play cursor; false when the
  // cursor cannot be read. `underrun`: the cursor overtook the write position.
  bool MeasureBgm(bool& underrun);
  bool MeasureSe(std::uint32_t cursor, bool& underrun);
  bool SeEndReached(std::uint32_t cursor) const;
  bool ReadSeCursor(std::uint32_t& cursor);
  void Note(BufferResult result);
  void StopBuffer(SoundBuffer* buffer);
  void RestartAtWritePosition();
  // After a measure of the music ring (render lock held): restarts it after
  // an underrun, else plays it again if it stopped by itself.
  void KeepBgmPlaying(bool underrun);
  // The music stream runs from now: the thread wakes, or the pump fills.
  void StartBgmStream();

  // One pass of the thread over both streams; true when it wrote a chunk.
  bool ThreadPass(ThreadPriority& priority);
  // The non-threaded pump: between `min` and `max` chunks per stream.
  std::int32_t Pump(std::int32_t min, std::int32_t max);

  // The host's side of the stop handshake.
  void StopStream(std::atomic<std::uint8_t>& state, bool bgm);
  bool CompileText(const std::uint8_t* data, std::size_t size);
  bool ParseText(const std::uint8_t* data, std::size_t size);

  std::mutex render_;
  std::array<std::int16_t, kChunkSamples> MixBuffer{};
  std::unique_ptr<SoundBuffer> BgmBuffer;
  std::unique_ptr<SoundBuffer> SeBuffer;
  std::int32_t BgmWritePos = 0;
  std::int32_t BgmFree = 0;
  std::int32_t SeWritePos = 0;
  std::int32_t SeFree = 0;
  std::int32_t SeEndMark = -1;
  std::int32_t SePrevPlay = 0;
  std::atomic<std::uint8_t> BgmState{kStopped};
  std::atomic<std::uint8_t> SeState{kStopped};

  TMMLScore Score;
  TInstruments Instruments;
  TMMLCompiler Compiler{Score, Instruments};
  TMMLSequencer Sequencer{Score, Instruments};
  TSoundBank SoundBank;
  // The one noise-period source of this player, shared by the effect and
  // drum generators, which both render under the render lock. A new player
  // (each Initialize after Finalize) starts it afresh.
  NoisePeriodGenerator Noise;
  std::array<std::unique_ptr<TSoundDevice>, kChannelCount> Devices;

  std::uint8_t SeRecord = 0;
  bool SeChainActive = false;
  bool SePlaying = false;
  TSoundEffect SoundEffect{Noise, 0};

  // Volumes as set, given again to rings made after a lost device.
  std::int32_t bgm_volume_ = 0;
  std::int32_t se_volume_ = 0;
  bool buffers_lost_ = false;
  std::chrono::steady_clock::time_point next_restore_{};
};

}  // namespace sonnik
