// Where the player gets the device of each of its seven channels: channel 0
// the drums, 1 to 3 FM voices, 4 to 6 square waves.
#pragma once

#include <functional>
#include <memory>

#include "musiclib/noiseperiods.h"
#include "musiclib/sounddefinitions.h"
#include "musiclib/sounddevice.h"

namespace sonnik {

constexpr int kChannelCount = 7;

// Makes the device of `channel`. The drum device plays the chains of
// `sounds` with noise periods from `noise` (both owned by the player, which
// outlives its devices).
std::unique_ptr<TSoundDevice> CreateChannelDevice(int channel, const TSoundBank& sounds, NoisePeriodGenerator& noise);

using ChannelDeviceFactory =
    std::function<std::unique_ptr<TSoundDevice>(int channel, const TSoundBank& sounds, NoisePeriodGenerator& noise)>;

}  // namespace sonnik
