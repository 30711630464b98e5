#include "musiclib/sequencer.h"

#include <algorithm>

#include "musiclib/opcodes.h"

namespace sonnik {

namespace {

constexpr std::uint8_t kReachedEnd = 255;

// Guards against scores that never let time pass: instructions one step may
// run, notes in a row without a sample, and synchronisation passes in a row
// without a sample. Real scores stay far below them.
constexpr std::uint32_t kStepInstructionLimit = 1u << 20;
constexpr std::uint32_t kSilentNoteLimit = 1u << 16;
constexpr std::uint32_t kIdlePassLimit = 1u << 16;

// Drum sound of each semitone on the drum channel.
constexpr std::uint8_t kDrumMap[12] = {2, 2, 3, 3, 4, 5, 5, 6, 6, 0, 0, 1};

constexpr int kMacroBlock = 7;

}  // namespace

std::uint8_t TMMLSequencer::Byte(CodePtr at, std::uint32_t offset) const {
  if (at.None()) return op::kEnd;
  const CodeBlock& block = at.block < kMacroBlock ? score_.Channels[at.block] : score_.Macros[at.block - kMacroBlock];
  const std::size_t index = std::size_t{at.pos} + offset;
  return index < block.bytes.size() ? block.bytes[index] : op::kEnd;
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
  }
  SharedTempo = 120;
}

std::uint8_t TMMLSequencer::StepChannel(int i) {
  TMMLChannel& ch = channels_[i];
  TSoundDevice& device = *devices_[i];
  CodePtr& pc = pc_[i];
  bool tie = false;
  CodePtr jump{};  // a loop or restart that comes back here has sounded nothing

  for (std::uint32_t executed = 0;; ++executed) {
    if (pc == jump || executed >= kStepInstructionLimit) return kStepEnded;
    const std::uint8_t opcode = Byte(pc, 0);
    if (!ch.TempoSet && opcode <= op::kWait) return kStepNeedTempo;
    // A tied note sounds before whatever ends the tie. (A rest or wait would
    // otherwise replace the note that was never keyed on.)
    if (tie && (opcode == op::kLoopEnd || opcode == op::kLineEnd || opcode == op::kEnd || opcode == op::kRest ||
                opcode == op::kWait)) {
      return kStepNote;
    }
    const CodePtr here = pc;
    const std::uint8_t a = Byte(pc, 1);
    const std::uint8_t b = Byte(pc, 2);
    const std::uint8_t c = Byte(pc, 3);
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
          device.SetFMVoice(a < kFMVoiceCount ? &instruments_.FMVoices[a] : nullptr);
        } else if (i >= 4) {
          device.SetEnvelope(a >= 1 && a <= kSSGEnvelopeLast ? &instruments_.SSGEnvelopes[a] : nullptr);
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
      case op::kLoopStart:
        if (ch.LoopDepth < 16) {
          ch.LoopStart[ch.LoopDepth] = pc;
          ch.LoopCount[ch.LoopDepth] = a;
        }
        if (ch.LoopDepth < INT32_MAX) ++ch.LoopDepth;
        break;
      case op::kLoopEnd: {
        // Past a 17th nested loop (or without an open one) loop ends do nothing.
        const std::uint8_t k = static_cast<std::uint8_t>(ch.LoopDepth - 1);
        if (k >= 16) break;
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
        break;
      }
      case op::kMacroCall:
        if (score_.Macros[a].exists && ch.MacroDepth < 16) {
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
          if (Byte(pc, 0) == op::kTie) {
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
  std::uint32_t silent_notes = 0;
  for (;;) {
    std::int16_t* stop = device.Render(pos, end);
    if (stop >= end) return kReachedEnd;
    silent_notes = stop == pos ? silent_notes + 1 : 0;
    if (silent_notes > kSilentNoteLimit) return kStepEnded;
    pos = stop;
    const std::uint8_t result = StepChannel(i);
    if (result == kStepNote) {
      device.KeyOn();
      continue;
    }
    if (result == kStepLineEnd) {
      channels_[i].Waiting = true;
      furthest = std::max(furthest, pos);
    }
    return result;
  }
}

void TMMLSequencer::EndAllChannels() {
  for (auto& pc : pc_) pc = CodePtr{};
}

void TMMLSequencer::RenderBGMChunk(std::int16_t* chunk, std::size_t samples) {
  std::fill_n(chunk, samples, std::int16_t{0});
  std::int16_t* const end = chunk + samples;
  std::int16_t* pass_start = chunk;
  std::int16_t* furthest = chunk;

  bool going_on = false;
  std::array<bool, kChannelCount> active{};
  // Channels that have rendered up to the chunk's end take no part in the
  // rest of this chunk, whatever releases the others.
  std::array<bool, kChannelCount> finished{};
  for (int i = 0; i < kChannelCount; ++i) {
    going_on = going_on || HasCode(i);
    active[i] = !pc_[i].None();
  }

  std::uint32_t idle_passes = 0;
  while (going_on) {
    bool tempo_wanted = false;
    for (int i = 0; i < kChannelCount; ++i) {
      if (!active[i] || channels_[i].Waiting) continue;
      const std::uint8_t result = RunChannel(i, pass_start, end, furthest);
      if (result == kStepNeedTempo) tempo_wanted = true;
      if (result == kReachedEnd) finished[i] = true;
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
      // Every channel that ran reached the end of its line: all start their
      // next lines together where the longest one ended.
      bool any_active = false;
      for (int i = 0; i < kChannelCount; ++i) {
        channels_[i].Waiting = false;
        active[i] = !pc_[i].None() && !finished[i];
        any_active = any_active || active[i];
      }
      if (!any_active) break;  // every channel has ended
      idle_passes = furthest > pass_start ? 0 : idle_passes + 1;
      pass_start = furthest;
    }
    if (idle_passes > kIdlePassLimit) {
      // Lines that never let time pass: the score ends here.
      EndAllChannels();
      break;
    }
  }
}

}  // namespace sonnik
