// Plays a compiled score on seven devices: each channel interprets its own
// code, and every end of a score line is a synchronisation point where a
// channel waits until every other running channel has reached the end of its
// own line, so that all of them start their next lines at the same sample.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "musiclib/channeldevices.h"
#include "musiclib/instruments.h"
#include "musiclib/mmlscore.h"
#include "musiclib/sounddevice.h"

namespace sonnik {

// A position in the code: block 0..6 a channel, 7 and up macro block - 7.
struct CodePtr {
  std::int16_t block = -1;  // -1: none
  std::uint32_t pos = 0;

  bool None() const { return block < 0; }
  bool operator==(const CodePtr&) const = default;
};

struct TMMLChannel {
  std::array<CodePtr, 16> MacroReturn{};
  std::array<CodePtr, 16> LoopStart{};
  std::array<std::uint8_t, 16> LoopCount{};  // repetitions left, 0 = endless
  std::int32_t MacroDepth = 0;
  std::int32_t LoopDepth = 0;
  std::uint8_t DefaultLength = 16;  // ticks
  std::uint8_t Octave = 4;          // 1..8
  std::uint8_t Gate = 7;            // eighths
  std::uint16_t Portamento = 0;     // ticks
  bool Waiting = false;             // at the end of its line
  bool TempoSet = false;            // its device has been given a tempo
};

// Results of StepChannel.
constexpr std::uint8_t kStepNote = 0;      // a note, rest or wait is set up
constexpr std::uint8_t kStepLineEnd = 3;
constexpr std::uint8_t kStepNeedTempo = 4;
constexpr std::uint8_t kStepEnded = 5;

class TMMLSequencer {
 public:
  TMMLSequencer(const TMMLScore& score, const TInstruments& instruments) : score_(score), instruments_(instruments) {}

  // The devices the channels play on (not owned).
  void SetDevices(const std::array<TSoundDevice*, kChannelCount>& devices) { devices_ = devices; }

  // Resets the devices and channels; every channel starts its code again.
  void ResetChannels();
  // Interprets channel `i` up to its next note, rest or wait.
  std::uint8_t StepChannel(int i);
  // Fills `chunk` with the next `samples` samples of music.
  void RenderBGMChunk(std::int16_t* chunk, std::size_t samples);

  const TMMLChannel& Channel(int i) const { return channels_[i]; }
  CodePtr Pc(int i) const { return pc_[i]; }
  std::uint8_t SharedTempo = 120;

 private:
  // Runs channel `i` from `from` until its line ends, it wants a tempo, it
  // ends, or it reaches `end` (kReachedEnd).
  std::uint8_t RunChannel(int i, std::int16_t* from, std::int16_t* end, std::int16_t*& furthest);
  void EndAllChannels();
  std::uint8_t Byte(CodePtr at, std::uint32_t offset) const;
  bool HasCode(int i) const { return score_.Channels[i].exists; }

  const TMMLScore& score_;
  const TInstruments& instruments_;
  std::array<TSoundDevice*, kChannelCount> devices_{};
  std::array<TMMLChannel, kChannelCount> channels_{};
  std::array<CodePtr, kChannelCount> pc_{};
};

}  // namespace sonnik
