/*
 * Reads the keyboard and the first joystick through SDL and converts both to the game's layout.
 * The constructor opens the joystick and names its buttons once; after that PollJoystick updates
 * SDL's state and ReadJoystick copies it out. When the device is detached both return false, and
 * AcquireJoystick looks for it again by the GUID saved at opening. Without a joystick the keyboard
 * still works.
 */
#include "player/platform/sdlinputsource.h"

#include <algorithm>
#include <cstring>

namespace vn {

namespace {

// Must not exceed the size of JoystickState::buttons, which is filled up to this count.
constexpr int kMaxButtons = 32;

// Labels as printed on common pads, for SDL's controller button names.
const char* Label(std::string_view sdlName) {
  static constexpr std::pair<std::string_view, const char*> kLabels[] = {
      {"a", "A"},
      {"b", "B"},
      {"x", "X"},
      {"y", "Y"},
      {"back", "Back"},
      {"guide", "Guide"},
      {"start", "Start"},
      {"leftstick", "Left Stick"},
      {"rightstick", "Right Stick"},
      {"leftshoulder", "Left Shoulder"},
      {"rightshoulder", "Right Shoulder"},
      {"dpup", "D-pad Up"},
      {"dpdown", "D-pad Down"},
      {"dpleft", "D-pad Left"},
      {"dpright", "D-pad Right"},
      {"misc1", "Misc"},
      {"paddle1", "Paddle 1"},
      {"paddle2", "Paddle 2"},
      {"paddle3", "Paddle 3"},
      {"paddle4", "Paddle 4"},
      {"touchpad", "Touchpad"},
  };
  for (const auto& [name, label] : kLabels) {
    if (name == sdlName) return label;
  }
  return nullptr;
}

// The controller mapping's bindings of joystick buttons, when SDL has a
// mapping for the device.
std::vector<std::pair<int, std::string>> ControllerBindings(int deviceIndex) {
  std::vector<std::pair<int, std::string>> bindings;
  // Takes a device index, not an open joystick. The controller is opened only to read its mapping
  // and is closed again before returning.
  if (!SDL_IsGameController(deviceIndex)) return bindings;
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) return bindings;
  for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
    const auto button = static_cast<SDL_GameControllerButton>(b);
    const SDL_GameControllerButtonBind bind = SDL_GameControllerGetBindForButton(controller, button);
    const char* name = SDL_GameControllerGetStringForButton(button);
    // Controls mapped to an axis or a hat are left out, because their numbers do not count
    // joystick buttons.
    if (bind.bindType == SDL_CONTROLLER_BINDTYPE_BUTTON && name) bindings.emplace_back(bind.value.button, name);
  }
  SDL_GameControllerClose(controller);
  return bindings;
}

// Shifts -32768..32767 to 0..65535. A resting axis gives 32768, and so does one the device lacks,
// since it is read as 0.
std::int32_t FullRange(std::int16_t value) { return value + 32768; }

}  // namespace

std::uint32_t HatAngleFromSdl(std::uint8_t hat) {
  // SDL's diagonals are two direction bits together, such as up and right, and have cases of their
  // own. Angles run clockwise from up; centred falls to the default.
  switch (hat) {
    case SDL_HAT_UP: return 0;
    case SDL_HAT_RIGHTUP: return 4500;
    case SDL_HAT_RIGHT: return 9000;
    case SDL_HAT_RIGHTDOWN: return 13500;
    case SDL_HAT_DOWN: return 18000;
    case SDL_HAT_LEFTDOWN: return 22500;
    case SDL_HAT_LEFT: return 27000;
    case SDL_HAT_LEFTUP: return 31500;
    default: return 0xFFFFFFFFu;
  }
}

std::vector<std::string> NameJoystickButtons(int buttonCount,
                                             const std::vector<std::pair<int, std::string>>& bindings) {
  std::vector<std::string> names;
  for (int i = 0; i < buttonCount; ++i) {
    // The first binding of a button wins. With two buttons and the single binding {0, "a"} the
    // names are "A" and "Button 1".
    const auto bound = std::find_if(bindings.begin(), bindings.end(), [i](const auto& b) { return b.first == i; });
    if (bound == bindings.end()) {
      names.push_back("Button " + std::to_string(i));
    } else {
      const char* label = Label(bound->second);
      // A name missing from the label table is used as SDL gives it.
      names.push_back(label ? label : bound->second);
    }
  }
  return names;
}

SdlInputSource::SdlInputSource() {
  // Remembered so that the destructor quits the subsystems only if they were started here.
  started_ = SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) == 0;
  if (!started_ || SDL_NumJoysticks() < 1) return;
  joystick_ = SDL_JoystickOpen(0);
  if (!joystick_) return;
  // Kept because a device's index can change when it is plugged in again.
  guid_ = SDL_JoystickGetGUID(joystick_);
  const char* name = SDL_JoystickName(joystick_);
  info_.name = name ? name : "";
  const int count = std::min(SDL_JoystickNumButtons(joystick_), kMaxButtons);
  // SDL reports a failed button count as a negative number, which becomes 0 here. Index 0 is the
  // device opened above.
  info_.buttonNames = NameJoystickButtons(std::max(count, 0), ControllerBindings(0));
}

SdlInputSource::~SdlInputSource() {
  // The joystick has to be closed while its subsystem is still running.
  if (joystick_) SDL_JoystickClose(joystick_);
  if (started_) SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
}

bool SdlInputSource::ReadKeyboard(KeyboardState& keys) {
  // Like a foreground-only device: nothing is read while another window has
  // the keyboard.
  if (!SDL_GetKeyboardFocus()) return false;
  int numKeys = 0;
  const std::uint8_t* state = SDL_GetKeyboardState(&numKeys);
  keys = KeyboardStateFromSdl(state, numKeys);
  return true;
}

bool SdlInputSource::PollJoystick() {
  if (!joystick_) return false;
  // Refreshes the state that SDL_JoystickGetAxis and its fellows return, so polling belongs before
  // reading.
  SDL_JoystickUpdate();
  return SDL_JoystickGetAttached(joystick_);
}

bool SdlInputSource::ReadJoystick(JoystickState& state) {
  if (!joystick_ || !SDL_JoystickGetAttached(joystick_)) return false;
  // Hats and buttons the device lacks keep their defaults, centred and released.
  JoystickState s;
  const auto axis = [this](int i) -> std::int16_t {
    return i < SDL_JoystickNumAxes(joystick_) ? SDL_JoystickGetAxis(joystick_, i) : 0;
  };
  s.x = JoystickAxisFromSdl(axis(0));
  s.y = JoystickAxisFromSdl(axis(1));
  // The other axes keep the full unsigned range they had by default.
  s.z = FullRange(axis(2));
  s.rx = FullRange(axis(3));
  s.ry = FullRange(axis(4));
  s.rz = FullRange(axis(5));
  s.sliders[0] = FullRange(axis(6));
  s.sliders[1] = FullRange(axis(7));
  // A negative count from a failed call leaves the loop without a pass, as with the buttons below.
  const int hats = std::min(SDL_JoystickNumHats(joystick_), 4);
  for (int i = 0; i < hats; ++i) s.hats[i] = HatAngleFromSdl(SDL_JoystickGetHat(joystick_, i));
  const int buttons = std::min(SDL_JoystickNumButtons(joystick_), kMaxButtons);
  for (int i = 0; i < buttons; ++i) s.buttons[i] = SDL_JoystickGetButton(joystick_, i) ? 0x80 : 0;
  state = s;
  return true;
}

void SdlInputSource::AcquireJoystick() {
  if (!joystick_ || SDL_JoystickGetAttached(joystick_)) return;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    const SDL_JoystickGUID guid = SDL_JoystickGetDeviceGUID(i);
    // The GUID tells models apart rather than single devices, so another pad of the same model can
    // be taken.
    if (std::memcmp(&guid, &guid_, sizeof guid) != 0) continue;
    // The old handle is closed only once the new one is open; if opening fails, joystick_ stays
    // set and a later call can try again.
    if (SDL_Joystick* reopened = SDL_JoystickOpen(i)) {
      SDL_JoystickClose(joystick_);
      joystick_ = reopened;
    }
    return;
  }
}

}  // namespace vn
