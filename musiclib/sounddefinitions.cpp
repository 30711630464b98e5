#include "musiclib/sounddefinitions.h"

namespace sonnik {

// The line parser is not written yet: a load only removes what was defined.
void ParseSoundDefinitions(const std::uint8_t* /*text*/, std::size_t /*length*/, TSoundBank& bank) { bank.Clear(); }

}  // namespace sonnik
