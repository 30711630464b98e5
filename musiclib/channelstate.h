// Snapshots of what a channel's instructions read and change, so that the
// sequencer can tell when a channel, or the whole score, stands where it
// stood before in the same state: from there it goes on exactly alike.
#pragma once

#include <cstdint>

#include "musiclib/mmlchannel.h"
#include "musiclib/sounddevice.h"

namespace sonnik {

// The device fields an instruction can set.
struct DeviceSettings {
  std::uint8_t Note, PrevNote, Gate, Volume;
  std::int8_t TremoloDepth;
  std::uint8_t TremoloPeriod, TremoloDelay;
  std::int16_t VibratoDepth;
  std::uint8_t VibratoPeriod, VibratoDelay;
  std::int16_t Detune, Portamento;
  std::uint16_t Length;
  std::int32_t SamplesPerTick;
  const void* Selected;  // the voice or envelope "@" chose

  static DeviceSettings Of(const TSoundDevice& device, const void* selected);
  bool operator==(const DeviceSettings&) const = default;
};

// Everything an instruction of a channel reads or changes, the state local
// to the step under way included, as the sequencer holds it now.
struct LiveChannel {
  const CodePtr& pc;
  const TMMLChannel& channel;
  DeviceSettings device;
  std::uint8_t shared_tempo;
  bool tie;
  CodePtr jump;
};

// The same, kept.
struct ChannelState {
  CodePtr pc;
  TMMLChannel channel;
  DeviceSettings device;
  std::uint8_t shared_tempo;
  bool tie;
  CodePtr jump;

  static ChannelState Of(const LiveChannel& live);
};

// Equal in all that can matter later: loop and macro records above the open
// depths are written before they are read again. `with_pc` false leaves the
// code pointers out.
bool SameState(const ChannelState& kept, const LiveChannel& live, bool with_pc = true);

// Brent's cycle finding over states met one after another: one state is
// kept and replaced after 1, 2, 4, ... further ones, so a cycle of any
// length is found within a few times its length.
template <typename State>
class CycleFinder {
 public:
  void Restart() { started_ = false; }
  // `same(kept)` tells whether the state met now equals `kept`; `keep(kept)`
  // stores it there. True when it is the kept one: the states go round.
  template <typename Same, typename Keep>
  bool Meet(Same same, Keep keep) {
    if (started_) {
      if (same(kept_)) return true;
      if (++met_ < span_) return false;
      if (span_ < (1u << 30)) span_ *= 2;
    } else {
      started_ = true;
      span_ = 1;
    }
    met_ = 0;
    keep(kept_);
    return false;
  }

 private:
  bool started_ = false;
  std::uint32_t met_ = 0;
  std::uint32_t span_ = 1;
  State kept_{};
};

}  // namespace sonnik
