// An input source whose state the test sets before each frame: keys and
// buttons held, axes, and reads that fail.
#pragma once

#include <optional>

#include "player/platform/inputsource.h"

namespace vn {

// Held keys, buttons and axes last from frame to frame until they are changed or ReleaseAll clears
// them; reading does not use them up.
class ScriptedInputSource : public InputSource {
 public:
  // Without `joystick` no joystick is attached.
  explicit ScriptedInputSource(std::optional<JoystickInfo> joystick = std::nullopt);

  // The state the next reads give.
  void Hold(std::uint8_t keyCode) { keys_[keyCode] = kKeyDown; }
  void Release(std::uint8_t keyCode) { keys_[keyCode] = 0; }
  void HoldButton(int button) { SetButton(button, 0x80); }
  void ReleaseButton(int button) { SetButton(button, 0); }
  // Values are stored unscaled, so they should already lie in the -256..255 range of
  // JoystickState.
  void SetAxes(std::int32_t x, std::int32_t y) {
    joyState_.x = x;
    joyState_.y = y;
  }
  void ReleaseAll();
  void FailKeyboard(bool fail) { keyboardFails_ = fail; }
  // Polling and reading fail independently, so a test can let the poll succeed and the read after
  // it fail.
  void FailJoystickPoll(bool fail) { pollFails_ = fail; }
  void FailJoystickRead(bool fail) { joystickReadFails_ = fail; }

  // Acquiring is only counted: it does not end a failure, which lasts until the test switches it
  // off.
  int KeyboardAcquires() const { return keyboardAcquires_; }
  int JoystickAcquires() const { return joystickAcquires_; }

  bool ReadKeyboard(KeyboardState& keys) override;
  void AcquireKeyboard() override { ++keyboardAcquires_; }
  bool HasJoystick() const override { return joystick_.has_value(); }
  // Needs an attached joystick, since an empty optional must not be dereferenced.
  const JoystickInfo& Joystick() const override { return *joystick_; }
  bool PollJoystick() override { return joystick_ && !pollFails_; }
  bool ReadJoystick(JoystickState& state) override;
  void AcquireJoystick() override { ++joystickAcquires_; }

 private:
  void SetButton(int button, std::uint8_t value) {
    // A button outside 0..31 is ignored, which keeps the write inside the array.
    if (button >= 0 && button < 32) joyState_.buttons[button] = value;
  }

  std::optional<JoystickInfo> joystick_;
  KeyboardState keys_{};
  JoystickState joyState_;
  bool keyboardFails_ = false;
  bool pollFails_ = false;
  bool joystickReadFails_ = false;
  int keyboardAcquires_ = 0;
  int joystickAcquires_ = 0;
};

}  // namespace vn
