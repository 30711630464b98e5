#include "musiclib/sequencer.h"

#include <algorithm>

#include "musiclib/opcodes.h"

namespace sonnik {

namespace {

constexpr std::uint8_t kReachedEnd = 255;

// Synchronisation passes in a row in which no time passes (lines without
// notes, over and over) before the score counts as ended. Real scores stay
// far below it.
constexpr std::uint32_t kIdlePassLimit = 1u << 16;
// Of those, the passes one chunk runs; the rest of the chunk is then silence.
constexpr std::uint32_t kIdlePassesPerChunk = 256;

// Drum sound of each semitone on the drum channel.
constexpr std::uint8_t kDrumMap[12] = {2, 2, 3, 3, 4, 5, 5, 6, 6, 0, 0, 1};

constexpr int kMacroBlock = 7;

}  // namespace

LiveChannel TMMLSequencer::Live(int i, bool tie, CodePtr jump) const {
  return LiveChannel{pc_[i], channels_[i], DeviceSettings::Of(*devices_[i], selected_[i]), SharedTempo, tie, jump};
}

bool TMMLSequencer::GoesRound(CycleFinder<ChannelState>& finder, int i, bool tie, CodePtr jump) const {
  const LiveChannel live = Live(i, tie, jump);
  return finder.Meet([&](const ChannelState& kept) { return SameState(kept, live); },
                     [&](ChannelState& kept) { kept = ChannelState::Of(live); });
}

TMMLSequencer::CodeView TMMLSequencer::View(CodePtr at) const {
  if (at.None()) return CodeView{};
  const CodeBlock& block = at.block < kMacroBlock ? score_.Channels[at.block] : score_.Macros[at.block - kMacroBlock];
  return CodeView{block.bytes.data(), block.bytes.size()};
}

void TMMLSequencer::ResetChannels() {
  for (int i = 0; i < kChannelCount; ++i) {
    if (devices_[i]) devices_[i]->Reset();
    TMMLChannel& ch = channels_[i];
    ch.MacroDepth = 0;
    ch.LoopDepth = 0;
    ch.Octave = 4;
    ch.Gate = 7;
    ch.DefaultLength = 16;
    ch.Portamento = 0;
    ch.Waiting = false;
    ch.TempoSet = false;
    pc_[i] = HasCode(i) ? CodePtr{static_cast<std::int16_t>(i), 0} : CodePtr{};
    selected_[i] = nullptr;  // a reset device has no voice or envelope
    suspended_[i] = SuspendedStep{};
    silent_cycles_[i].Restart();
  }
  SharedTempo = 120;
  work_left_.fill(kChannelWorkPerChunk);
  idle_passes_ = 0;
}

std::uint8_t TMMLSequencer::StepChannel(int i) {
  TMMLChannel& ch = channels_[i];
  TSoundDevice& device = *devices_[i];
  CodePtr& pc = pc_[i];
  bool tie = false;
  CodePtr jump{};  // a loop or restart that comes back here has sounded nothing
  if (suspended_[i].pending) {
    tie = suspended_[i].tie;
    jump = suspended_[i].jump;
    suspended_[i].pending = false;
  } else {
    ++steps_[i];
    step_work_[i] = 0;
    step_cycles_[i].Restart();
  }
  auto& passes = loop_passes_[i];
  // Where the step has jumped back: in a state it was in before at the same
  // place, it goes round for ever without a note. (The first jump back of a
  // step cannot close a cycle; most steps have no other.)
  int jumps_back = 0;
  auto goes_round = [&] { return ++jumps_back > 1 && GoesRound(step_cycles_[i], i, tie, jump); };
  auto begin_pass = [&](int k, bool keep) {
    passes[k].step = steps_[i];
    passes[k].kept = keep;
    if (keep) passes[k].state = ChannelState::Of(Live(i, tie, jump));
  };

  for (;;) {
    if (pc == jump || step_work_[i] >= kStepWorkLimit) return kStepEnded;
    if (work_left_[i] == 0) {
      suspended_[i] = SuspendedStep{true, tie, jump};
      return kStepOutOfWork;
    }
    const CodeView code = View(pc);
    const std::uint8_t opcode = code.At(pc.pos);
    if (!ch.TempoSet && opcode <= op::kWait) return kStepNeedTempo;
    // A tied note sounds before whatever ends the tie. (A rest or wait would
    // otherwise replace the note that was never keyed on.)
    if (tie && (opcode == op::kLoopEnd || opcode == op::kLineEnd || opcode == op::kEnd || opcode == op::kRest ||
                opcode == op::kWait)) {
      return kStepNote;
    }
    --work_left_[i];
    ++step_work_[i];
    ++instructions_run_;
    const CodePtr here = pc;
    const std::uint8_t a = code.At(std::size_t{pc.pos} + 1);
    const std::uint8_t b = code.At(std::size_t{pc.pos} + 2);
    const std::uint8_t c = code.At(std::size_t{pc.pos} + 3);
    if (opcode != op::kEnd) pc.pos += 1 + op::OperandCount(opcode);

    switch (opcode) {
      case op::kRest:
      case op::kWait:
        device.Note = 255;
        device.Length = a != 0 ? a : ch.DefaultLength;
        return kStepNote;
      case op::kOctave: ch.Octave = std::clamp<std::uint8_t>(a, 1, 8); break;
      case op::kLength:
        if (a != 0) ch.DefaultLength = a;
        break;
      case op::kGate: ch.Gate = std::min<std::uint8_t>(a, 8); break;
      case op::kVolume: device.Volume = std::min<std::uint8_t>(a, 15); break;
      case op::kVoice:
        if (i >= 1 && i <= 3) {
          const TFMVoice* voice = a < kFMVoiceCount ? &instruments_.FMVoices[a] : nullptr;
          device.SetFMVoice(voice);
          selected_[i] = voice;
        } else if (i >= 4) {
          const TSSGEnvelope* envelope = a >= 1 && a <= kSSGEnvelopeLast ? &instruments_.SSGEnvelopes[a] : nullptr;
          device.SetEnvelope(envelope);
          selected_[i] = envelope;
        }
        break;
      case op::kTempo:
        device.SetTempo(a);
        SharedTempo = a;
        ch.TempoSet = true;
        break;
      case op::kDetune: device.Detune = static_cast<std::int16_t>(a | (b << 8)); break;
      case op::kTie: break;
      case op::kPortamento:
        device.VibratoDepth = 0;
        ch.Portamento = a;
        break;
      case op::kTremoloOn:
        device.VibratoDepth = 0;
        device.TremoloDepth = static_cast<std::int8_t>(a);
        device.TremoloPeriod = b;
        device.TremoloDelay = c;
        break;
      case op::kVibratoOn:
        device.TremoloDepth = 0;
        device.Portamento = 0;
        ch.Portamento = 0;
        device.VibratoDepth = static_cast<std::int16_t>(a / 2);
        device.VibratoPeriod = b;
        device.VibratoDelay = c;
        break;
      case op::kTremoloOff: device.TremoloDepth = 0; break;
      case op::kVibratoOff: device.VibratoDepth = 0; break;
      case op::kOctaveUp:
        if (ch.Octave < 8) ++ch.Octave;
        break;
      case op::kOctaveDown:
        if (ch.Octave > 1) --ch.Octave;
        break;
      case op::kLoopStart: {
        const std::int32_t k = ch.LoopDepth;
        if (k < kNestingLimit) {
          ch.LoopStart[k] = pc;
          ch.LoopCount[k] = a;
        }
        if (ch.LoopDepth < INT32_MAX) ++ch.LoopDepth;
        if (k < kNestingLimit) begin_pass(k, true);
        break;
      }
      case op::kLoopEnd: {
        // Past a 17th nested loop (or without an open one) loop ends do nothing.
        const std::uint8_t k = static_cast<std::uint8_t>(ch.LoopDepth - 1);
        if (k >= kNestingLimit) break;
        // A pass that began in this step sounded nothing; when it also left
        // everything as it found it, every further pass would do the same.
        const bool timeless = passes[k].step == steps_[i];
        if (timeless && passes[k].kept && SameState(passes[k].state, Live(i, tie, jump), false)) {
          if (ch.LoopCount[k] == 0) return kStepEnded;  // endless: it would come back here and end
          ch.LoopCount[k] = 1;
        }
        if (ch.LoopCount[k] == 1) {
          ch.LoopDepth = k;
        } else {
          pc = ch.LoopStart[k];
        }
        if (ch.LoopCount[k] > 0) {
          --ch.LoopCount[k];
        } else {
          jump = here;
        }
        if (ch.LoopDepth > k) {
          if (goes_round()) return kStepEnded;
          // After a pass with notes the next one most likely has them too.
          begin_pass(k, timeless);
        }
        break;
      }
      case op::kMacroCall:
        if (score_.Macros[a].exists && ch.MacroDepth < kNestingLimit) {
          ch.MacroReturn[ch.MacroDepth++] = pc;
          pc = CodePtr{static_cast<std::int16_t>(kMacroBlock + a), 0};
        }
        break;
      case op::kLineEnd: return kStepLineEnd;
      case op::kEnd:
        if (ch.MacroDepth > 0) {
          pc = ch.MacroReturn[--ch.MacroDepth];
        } else {
          pc = CodePtr{static_cast<std::int16_t>(i), 0};  // the music repeats from its beginning
        }
        jump = here;
        if (goes_round()) return kStepEnded;
        break;
      default:
        if (opcode < op::kRest) {
          const std::uint8_t note = i == 0 ? kDrumMap[opcode] : static_cast<std::uint8_t>((ch.Octave - 1) * 12 + opcode);
          if (tie && note != device.Note) {
            pc = here;  // the tied note sounds first; this one follows
            return kStepNote;
          }
          device.PrevNote = device.Note;
          device.Note = note;
          device.Portamento = static_cast<std::int16_t>(ch.Portamento);
          const std::uint8_t length = a != 0 ? a : ch.DefaultLength;
          device.Length = static_cast<std::uint16_t>(tie ? device.Length + length : length);
          if (code.At(pc.pos) == op::kTie) {
            tie = true;
            device.Gate = 8;
            break;
          }
          device.Gate = ch.Gate;
          return kStepNote;
        }
        break;  // opcodes above the end mark do nothing
    }
  }
}

std::uint8_t TMMLSequencer::RunChannel(int i, std::int16_t* from, std::int16_t* end, std::int16_t*& furthest) {
  TSoundDevice& device = *devices_[i];
  std::int16_t* pos = from;
  bool keyed = false;
  for (;;) {
    std::int16_t* const stop = device.Render(pos, end);
    if (stop >= end) return kReachedEnd;
    if (stop > pos) {
      silent_cycles_[i].Restart();
    } else if (keyed && GoesRound(silent_cycles_[i], i, false, CodePtr{})) {
      // Notes without time that come back to a state they were in: they
      // would go on for ever without a sample.
      return kStepEnded;
    }
    pos = stop;
    const std::uint8_t result = StepChannel(i);
    if (result == kStepNote) {
      device.KeyOn();
      keyed = true;
      continue;
    }
    if (result == kStepLineEnd) {
      channels_[i].Waiting = true;
      furthest = std::max(furthest, pos);
    }
    return result;
  }
}

bool TMMLSequencer::ScoreGoesRound(const std::array<bool, kChannelCount>& active) {
  if (idle_passes_ == 1) score_cycle_.Restart();
  return score_cycle_.Meet(
      [&](const ScoreState& kept) {
        if (kept.active != active) return false;
        for (int i = 0; i < kChannelCount; ++i) {
          if (!SameState(kept.channels[i], Live(i, false, CodePtr{}))) return false;
        }
        return true;
      },
      [&](ScoreState& kept) {
        kept.active = active;
        for (int i = 0; i < kChannelCount; ++i) kept.channels[i] = ChannelState::Of(Live(i, false, CodePtr{}));
      });
}

void TMMLSequencer::EndAllChannels() {
  for (auto& pc : pc_) pc = CodePtr{};
}

void TMMLSequencer::RenderBGMChunk(std::int16_t* chunk, std::size_t samples) {
  std::fill_n(chunk, samples, std::int16_t{0});
  std::int16_t* const end = chunk + samples;
  std::int16_t* pass_start = chunk;
  std::int16_t* furthest = chunk;
  work_left_.fill(kChannelWorkPerChunk);

  bool going_on = false;
  bool out_of_work = false;  // some channel's work ran out
  std::uint32_t idle_here = 0;
  std::array<bool, kChannelCount> active{};
  // Channels that have rendered up to the chunk's end, or used their work,
  // take no part in the rest of this chunk, whatever releases the others.
  std::array<bool, kChannelCount> finished{};
  for (int i = 0; i < kChannelCount; ++i) {
    going_on = going_on || HasCode(i);
    active[i] = !pc_[i].None();
  }

  while (going_on) {
    bool tempo_wanted = false;
    for (int i = 0; i < kChannelCount; ++i) {
      if (!active[i] || channels_[i].Waiting) continue;
      const std::uint8_t result = RunChannel(i, pass_start, end, furthest);
      if (result == kStepNeedTempo) tempo_wanted = true;
      if (result == kReachedEnd || result == kStepOutOfWork) {
        // The rest of the chunk is silence on a channel out of work.
        finished[i] = true;
        active[i] = false;
        out_of_work = out_of_work || result == kStepOutOfWork;
      }
      if (result == kStepEnded) {
        pc_[i] = CodePtr{};
        active[i] = false;
      }
      going_on = going_on && result == kStepLineEnd;
    }

    if (tempo_wanted) {
      // Channels without a tempo of their own take the shared one and run
      // this pass again; the others have done their part of this chunk.
      for (int i = 0; i < kChannelCount; ++i) {
        if (!channels_[i].TempoSet) {
          devices_[i]->SetTempo(SharedTempo);
          channels_[i].TempoSet = true;
        } else {
          active[i] = false;
        }
      }
      going_on = true;
    } else if (going_on) {
      // A channel out of work is still in its line: the others wait for it.
      if (out_of_work) break;
      // Every channel that ran reached the end of its line: all start their
      // next lines together where the longest one ended.
      bool any_active = false;
      for (int i = 0; i < kChannelCount; ++i) {
        channels_[i].Waiting = false;
        active[i] = !pc_[i].None() && !finished[i];
        any_active = any_active || active[i];
      }
      if (!any_active) break;  // every channel has ended
      idle_passes_ = furthest > pass_start ? 0 : idle_passes_ + 1;
      pass_start = furthest;
      if (idle_passes_ > kIdlePassLimit || (idle_passes_ > 0 && ScoreGoesRound(active))) {
        // Lines that never let time pass again: the score ends here.
        EndAllChannels();
        break;
      }
      if (idle_passes_ > 0 && ++idle_here > kIdlePassesPerChunk) {
        out_of_work = true;  // the score goes on from here in the next chunk
        break;
      }
    }
  }
  // Idle passes count on into the next chunk only where work ran out.
  if (!out_of_work) idle_passes_ = 0;
}

}  // namespace sonnik
