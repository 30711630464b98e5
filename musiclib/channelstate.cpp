/*
 * Copies a channel's live state into a snapshot and later compares the two. The cheap scalar
 * fields are compared first, then only those loop and macro records that are still open. The
 * snapshot side is the kept one, the live side is read through references.
 */
#include "musiclib/channelstate.h"

#include <algorithm>
#include <cstddef>

namespace sonnik {

DeviceSettings DeviceSettings::Of(const TSoundDevice& d, const void* selected) {
  return DeviceSettings{d.Note,         d.PrevNote,      d.Gate,          d.Volume,       d.TremoloDepth,
                        d.TremoloPeriod, d.TremoloDelay, d.VibratoDepth,  d.VibratoPeriod, d.VibratoDelay,
                        d.Detune,       d.Portamento,    d.Length,        d.SamplesPerTick, selected};
}

// The references in LiveChannel become copies here, so the kept state stays as it was while the
// sequencer runs on.
ChannelState ChannelState::Of(const LiveChannel& live) {
  return ChannelState{live.pc, live.channel, live.device, live.shared_tempo, live.tie, live.jump};
}

bool SameState(const ChannelState& x, const LiveChannel& y, bool with_pc) {
  const TMMLChannel& a = x.channel;
  const TMMLChannel& b = y.channel;
  // Past the 17th open loop every "{" and "}" does nothing but count, and
  // the count never comes down again: such depths behave alike.
  const auto depth = [](std::int32_t d) { return std::min(d, kNestingLimit + 1); };
  if ((with_pc && x.pc != y.pc) || a.MacroDepth != b.MacroDepth || depth(a.LoopDepth) != depth(b.LoopDepth) ||
      a.DefaultLength != b.DefaultLength || a.Octave != b.Octave || a.Gate != b.Gate ||
      a.Portamento != b.Portamento || a.Waiting != b.Waiting || a.TempoSet != b.TempoSet || !(x.device == y.device) ||
      x.shared_tempo != y.shared_tempo || x.tie != y.tie || x.jump != y.jump) {
    return false;
  }
  // Clamping gives an empty range for a negative depth and stops at kNestingLimit records for a
  // depth that has counted beyond them.
  const auto macros = static_cast<std::size_t>(std::clamp(a.MacroDepth, 0, kNestingLimit));
  const auto loops = static_cast<std::size_t>(std::clamp(a.LoopDepth, 0, kNestingLimit));
  return std::equal(a.MacroReturn.begin(), a.MacroReturn.begin() + macros, b.MacroReturn.begin()) &&
         std::equal(a.LoopStart.begin(), a.LoopStart.begin() + loops, b.LoopStart.begin()) &&
         std::equal(a.LoopCount.begin(), a.LoopCount.begin() + loops, b.LoopCount.begin());
}

}  // namespace sonnik
