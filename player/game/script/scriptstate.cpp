/*
 * Defines the one ScriptState object and binds plain global names to its members.
 */
#include "player/game/script/scriptstate.h"

#include "player/game/script/eventtask.h"

namespace vn {

TVnScriptState ScriptState;

std::array<std::uint8_t, kEventFlagCount>& EventFlags = ScriptState.EventFlags;
bool& Escaped = ScriptState.Escaped;

}  // namespace vn
