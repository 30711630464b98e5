/*
 * Copies the scripted state out to the reader; a read set to fail leaves the caller's data
 * untouched.
 */
#include "player/platform/scriptedinputsource.h"

namespace vn {

ScriptedInputSource::ScriptedInputSource(std::optional<JoystickInfo> joystick) : joystick_(std::move(joystick)) {}

void ScriptedInputSource::ReleaseAll() {
  // Failure switches and acquire counts keep their values.
  keys_ = {};
  joyState_ = {};
}

bool ScriptedInputSource::ReadKeyboard(KeyboardState& keys) {
  if (keyboardFails_) return false;
  keys = keys_;
  return true;
}

bool ScriptedInputSource::ReadJoystick(JoystickState& state) {
  if (!joystick_ || joystickReadFails_) return false;
  state = joyState_;
  return true;
}

}  // namespace vn
