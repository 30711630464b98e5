/*
 * Maps a channel number to a new device owned by the caller; only channel 0 uses the sound bank
 * and noise generator.
 */
#include "musiclib/channeldevices.h"

#include "musiclib/dramsound.h"
#include "musiclib/fmsound.h"
#include "musiclib/ssgsound.h"

namespace sonnik {

std::unique_ptr<TSoundDevice> CreateChannelDevice(int channel, const TSoundBank& sounds, NoisePeriodGenerator& noise) {
  if (channel == 0) return std::make_unique<TDramSound>(sounds, noise);
  if (channel <= 3) return std::make_unique<TFMSound>();
  return std::make_unique<TSSGSound>();
}

}  // namespace sonnik
