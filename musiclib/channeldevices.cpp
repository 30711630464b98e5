#include "musiclib/channeldevices.h"

#include "musiclib/standindevices.h"

namespace sonnik {

std::unique_ptr<TSoundDevice> CreateChannelDevice(int channel, const TSoundBank& /*sounds*/) {
  if (channel == 0) return std::make_unique<TSilentDrum>();
  return std::make_unique<TPlainTone>();
}

}  // namespace sonnik
