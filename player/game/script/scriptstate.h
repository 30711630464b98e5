// The scripts' state: the 200 event flags and the escape that ends an event.
// Opening a game starts it afresh.
#pragma once

#include <array>
#include <cstdint>

#include "player/game/script/eventflags.h"

namespace vn {

struct TVnScriptState {
  std::array<std::uint8_t, kEventFlagCount> EventFlags{};
  bool Escaped = false;
};

extern TVnScriptState ScriptState;

}  // namespace vn
