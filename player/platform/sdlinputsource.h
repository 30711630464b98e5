// The keyboard and the first joystick as SDL sees them.
#pragma once

#include <SDL.h>

#include <string>
#include <utility>
#include <vector>

#include "player/platform/inputsource.h"

namespace vn {

class SdlInputSource : public InputSource {
 public:
  // Starts SDL's joystick and game-controller subsystems and opens the first
  // joystick, if any.
  SdlInputSource();
  ~SdlInputSource() override;
  SdlInputSource(const SdlInputSource&) = delete;
  SdlInputSource& operator=(const SdlInputSource&) = delete;

  bool ReadKeyboard(KeyboardState& keys) override;
  void AcquireKeyboard() override {}  // SDL's state returns with the focus

  bool HasJoystick() const override { return joystick_ != nullptr; }
  const JoystickInfo& Joystick() const override { return info_; }
  bool PollJoystick() override;
  bool ReadJoystick(JoystickState& state) override;
  // Reopens a joystick that was unplugged, once the same model is back.
  void AcquireJoystick() override;

 private:
  bool started_ = false;
  SDL_Joystick* joystick_ = nullptr;
  SDL_JoystickGUID guid_{};
  JoystickInfo info_;
};

// SDL's axis range -32768..32767 as -256..255.
constexpr std::int32_t JoystickAxisFromSdl(std::int16_t value) { return value >> 7; }

// SDL's hat position in hundredths of a degree clockwise from up.
std::uint32_t HatAngleFromSdl(std::uint8_t hat);

// Button names: the game-controller name of each button the controller mapping
// binds (`bindings`: joystick button index and SDL's name of the controller
// button, in the mapping's order; the first binding wins), "Button n" for the
// others. SDL's "start" becomes "Start", the name the game looks for.
std::vector<std::string> NameJoystickButtons(int buttonCount,
                                             const std::vector<std::pair<int, std::string>>& bindings);

}  // namespace vn
