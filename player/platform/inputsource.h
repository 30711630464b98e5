// Where the keyboard and the joystick are read from: SDL in the program
// (sdlinputsource.h), scripted frames in tests (scriptedinputsource.h). The
// game reads them only through the logical input state (inputcontrol.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "player/platform/keycodes.h"

namespace vn {

// The joystick's state in the layout the game keeps: six axes, two sliders,
// four hats (hundredths of a degree, 0xFFFFFFFF centred) and 32 buttons (bit
// 0x80 held). X and Y range over -256..255.
struct JoystickState {
  std::int32_t x = 0, y = 0, z = 0, rx = 0, ry = 0, rz = 0;
  std::int32_t sliders[2] = {};
  std::uint32_t hats[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
  std::uint8_t buttons[32] = {};
};

// What is known of the attached joystick when it is opened.
struct JoystickInfo {
  std::string name;                      // product name, UTF-8
  std::vector<std::string> buttonNames;  // one per button, in button order, UTF-8
};

class InputSource {
 public:
  virtual ~InputSource() = default;

  // False when the keyboard cannot be read now (the window lacks focus).
  virtual bool ReadKeyboard(KeyboardState& keys) = 0;
  // Asks for the keyboard again after a failed read.
  virtual void AcquireKeyboard() = 0;

  virtual bool HasJoystick() const = 0;
  // Only with a joystick.
  virtual const JoystickInfo& Joystick() const = 0;
  // Brings the joystick's state up to date; false when it cannot be reached.
  virtual bool PollJoystick() = 0;
  virtual bool ReadJoystick(JoystickState& state) = 0;
  virtual void AcquireJoystick() = 0;
};

}  // namespace vn
