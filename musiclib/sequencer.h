// Plays a compiled score on seven devices: each channel interprets its own
// code, and every end of a score line is a synchronisation point where a
// channel waits until every other running channel has reached the end of its
// own line, so that all of them start their next lines at the same sample.
//
// A score can ask for any amount of work that lets no time pass (loops and
// lines without notes). What is heard never depends on how long that work
// takes, so the work is bounded: a loop pass that changes nothing ends its
// loop; a channel or a score that comes back to a state it was in without
// time passing, or a step that interprets more than kStepWorkLimit
// instructions without a note, ends; and each channel interprets at most
// kChannelWorkPerChunk instructions per chunk, going on in the next chunk
// where it stopped.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "musiclib/channeldevices.h"
#include "musiclib/channelstate.h"
#include "musiclib/instruments.h"
#include "musiclib/mmlchannel.h"
#include "musiclib/mmlscore.h"
#include "musiclib/opcodes.h"
#include "musiclib/sounddevice.h"

namespace sonnik {

// Results of StepChannel.
constexpr std::uint8_t kStepNote = 0;      // a note, rest or wait is set up
constexpr std::uint8_t kStepLineEnd = 3;
constexpr std::uint8_t kStepNeedTempo = 4;
constexpr std::uint8_t kStepEnded = 5;
// The channel has used its work for this chunk; the step goes on in the next.
constexpr std::uint8_t kStepOutOfWork = 6;

// Instructions one step may interpret: a step that needs more, after loops
// that change nothing have been passed over, is caught in work that has no
// end or that no score needs, and its channel ends.
constexpr std::uint32_t kStepWorkLimit = 8192;
// Instructions one channel may interpret in one chunk. A chunk holds at most
// ten notes of a channel, each needing a few instructions; more can only be
// work that lets no time pass. As much as a step may need, so that a step
// that reaches its limit mostly does so within the chunk in which it began.
constexpr std::uint32_t kChannelWorkPerChunk = kStepWorkLimit;

class TMMLSequencer {
 public:
  TMMLSequencer(const TMMLScore& score, const TInstruments& instruments) : score_(score), instruments_(instruments) {}

  // The devices the channels play on (not owned).
  void SetDevices(const std::array<TSoundDevice*, kChannelCount>& devices) { devices_ = devices; }

  // Resets the devices and channels; every channel starts its code again.
  void ResetChannels();
  // Interprets channel `i` up to its next note, rest or wait, or until its
  // work for this chunk is used up.
  std::uint8_t StepChannel(int i);
  // Fills `chunk` with the next `samples` samples of music.
  void RenderBGMChunk(std::int16_t* chunk, std::size_t samples);

  const TMMLChannel& Channel(int i) const { return channels_[i]; }
  CodePtr Pc(int i) const { return pc_[i]; }
  // Instructions interpreted since the sequencer was made.
  std::uint64_t InstructionsRun() const { return instructions_run_; }
  std::uint8_t SharedTempo = 120;

 private:
  // The state in which the current pass of an open loop began.
  struct LoopPass {
    std::uint64_t step = 0;  // the step it began in
    bool kept = false;       // whether `state` holds it
    ChannelState state;
  };
  // A step that ran out of work keeps its own state for the next chunk.
  struct SuspendedStep {
    bool pending = false;
    bool tie = false;
    CodePtr jump;
  };
  // The whole score between two synchronisation passes.
  struct ScoreState {
    std::array<ChannelState, kChannelCount> channels;
    std::array<bool, kChannelCount> active;
  };

  // Runs channel `i` from `from` until its line ends, it wants a tempo, it
  // ends, it runs out of work, or it reaches `end` (kReachedEnd).
  std::uint8_t RunChannel(int i, std::int16_t* from, std::int16_t* end, std::int16_t*& furthest);
  void EndAllChannels();
  // The bytes of the block `at` is in; past its end every byte reads as the
  // end of the code.
  struct CodeView {
    const std::uint8_t* bytes = nullptr;
    std::size_t size = 0;
    std::uint8_t At(std::size_t i) const { return i < size ? bytes[i] : op::kEnd; }
  };
  CodeView View(CodePtr at) const;
  bool HasCode(int i) const { return score_.Channels[i].exists; }
  LiveChannel Live(int i, bool tie, CodePtr jump) const;
  // Where channel `i` stands in `finder`'s sequence; true when it goes round.
  bool GoesRound(CycleFinder<ChannelState>& finder, int i, bool tie, CodePtr jump) const;
  // After a pass in which no time passed: true when the score has stood in
  // this state before since time last passed, so time never will again.
  bool ScoreGoesRound(const std::array<bool, kChannelCount>& active);

  const TMMLScore& score_;
  const TInstruments& instruments_;
  std::array<TSoundDevice*, kChannelCount> devices_{};
  std::array<TMMLChannel, kChannelCount> channels_{};
  std::array<CodePtr, kChannelCount> pc_{};
  std::array<const void*, kChannelCount> selected_{};  // what "@" gave each device last
  std::array<std::uint64_t, kChannelCount> steps_{};    // steps begun, per channel
  std::array<std::array<LoopPass, kNestingLimit>, kChannelCount> loop_passes_{};
  std::array<CycleFinder<ChannelState>, kChannelCount> step_cycles_{};    // within the step under way
  std::array<CycleFinder<ChannelState>, kChannelCount> silent_cycles_{};  // over notes without time
  std::array<SuspendedStep, kChannelCount> suspended_{};
  std::array<std::uint32_t, kChannelCount> work_left_{};   // in this chunk
  std::array<std::uint32_t, kChannelCount> step_work_{};   // in the step under way
  CycleFinder<ScoreState> score_cycle_;
  std::uint32_t idle_passes_ = 0;  // passes in a row in which no time passed
  std::uint64_t instructions_run_ = 0;
};

}  // namespace sonnik
