/*
 * Folds keyboard and joystick into two bytes of logical bits per frame. UpdateInput saves the last
 * state, clears Current and lets each device OR in what it holds, then derives the new presses.
 * Between reading and merging, each device's bits pass through LeaveOutUsedUp, which holds back
 * whatever was down when a dialog ended. TVnDirectInput owns the source and the devices, and the
 * devices reach the source through their reference back to it.
 */
#include "player/input/inputcontrol.h"

#include <utility>

#include "player/platform/imguisession.h"
#include "player/platform/keycodes.h"
#include "player/platform/sdlinputsource.h"

namespace vn {

TVnInputControl* InputControl = nullptr;
std::vector<std::string> JoystickButtonNames;

namespace {

// A local static is built on first use, so the factory can be set at any point of start-up.
InputSourceFactory& Factory() {
  static InputSourceFactory factory;
  return factory;
}

std::unique_ptr<InputSource> MakeInputSource() {
  if (Factory()) return Factory()();
  return std::make_unique<SdlInputSource>();
}

struct KeyBinding {
  std::uint8_t key;
  int byte;
  std::uint8_t bit;
};

// Every key the game reads, and the logical bit it sets.
constexpr KeyBinding kKeyBindings[] = {
    {dik::kSpace, kButtons, kButtonDecide},
    {dik::kZ, kButtons, kButtonDecide},
    {dik::kReturn, kButtons, kButtonDecide},
    {dik::kNumpadEnter, kButtons, kButtonDecide},
    {dik::kEscape, kButtons, kButtonCancel},
    {dik::kX, kButtons, kButtonCancel},
    {dik::kN, kButtons, kButtonCancel},
    {dik::kLeftShift, kButtons, kButtonShift},
    {dik::kRightShift, kButtons, kButtonShift},
    {dik::kLeftControl, kButtons, kButtonControl},
    {dik::kRightControl, kButtons, kButtonControl},
    {dik::kStop, kButtons, kButtonStop},
    {dik::kPause, kButtons, kButtonStop},
    {dik::kDelete, kButtons, kButtonStop},
    {dik::kSysRq, kButtons, kButtonSysRq},
    {dik::kTab, kButtons, kButtonTab},
    {dik::kUp, kDirections, kDirectionUp},
    {dik::kNumpad8, kDirections, kDirectionUp},
    {dik::kRight, kDirections, kDirectionRight},
    {dik::kNumpad6, kDirections, kDirectionRight},
    {dik::kDown, kDirections, kDirectionDown},
    {dik::kNumpad2, kDirections, kDirectionDown},
    {dik::kLeft, kDirections, kDirectionLeft},
    {dik::kNumpad4, kDirections, kDirectionLeft},
};

bool Held(std::uint8_t state) { return (state & kKeyDown) != 0; }

// Bits `held` has that are not used up; bits let go are no longer used up.
std::array<std::uint8_t, 2> LeaveOutUsedUp(const std::array<std::uint8_t, 2>& held, std::array<std::uint8_t, 2>& usedUp) {
  std::array<std::uint8_t, 2> left{};
  for (int i = 0; i < 2; ++i) {
    // With bit 0x01 used up and still held, left is 0; one reading without it clears the mark, and
    // the next press comes through as 0x01.
    usedUp[i] &= held[i];
    left[i] = held[i] & ~usedUp[i];
  }
  return left;
}

}  // namespace

void SetInputSourceFactory(InputSourceFactory factory) { Factory() = std::move(factory); }

bool TVnKeyboard::Read(KeyboardState& keys) {
  if (Owner.Interface->ReadKeyboard(keys)) return true;
  // The reading still counts as failed; the newly acquired keyboard is tried at the next call.
  Owner.Interface->AcquireKeyboard();
  return false;
}

TVnJoystick::TVnJoystick(TVnDirectInput& owner) : TVnDirectInputDevice(owner) {
  const JoystickInfo& info = owner.Interface->Joystick();
  IsSideWinder = info.name.find("SideWinder") != std::string::npos;
  for (std::size_t i = 0; i < info.buttonNames.size(); ++i) {
    if (info.buttonNames[i] == "Start") {
      StartButton = static_cast<int>(i);
      break;
    }
  }
  // Appends only; the list is emptied by the TVnDirectInput constructor before a joystick is made.
  JoystickButtonNames.insert(JoystickButtonNames.end(), info.buttonNames.begin(), info.buttonNames.end());
}

bool TVnJoystick::Read(JoystickState& state) {
  InputSource& source = *Owner.Interface;
  if (!source.PollJoystick()) {
    source.AcquireJoystick();
    return false;
  }
  if (source.ReadJoystick(state)) return true;
  source.AcquireJoystick();
  return false;
}

TVnDirectInput::TVnDirectInput(std::unique_ptr<InputSource> source) : Interface(std::move(source)) {
  // Must come before the joystick is made, whose constructor adds its names; a second input state
  // would otherwise list them twice.
  JoystickButtonNames.clear();
  Keyboard = std::make_unique<TVnKeyboard>(*this);
  HasJoystick = Interface->HasJoystick();
  if (HasJoystick) Joystick = std::make_unique<TVnJoystick>(*this);
}

TVnDirectInput::~TVnDirectInput() {
  Joystick.reset();
  Keyboard.reset();
  Interface.reset();
}

TVnInputControl::TVnInputControl() : TVnInputControl(MakeInputSource()) {}

// Starting from the present count means that dialogs ended before this point do not mark anything
// as used up; LeaveOutHeldKeys does that on request.
TVnInputControl::TVnInputControl(std::unique_ptr<InputSource> source)
    : DirectInput(std::make_unique<TVnDirectInput>(std::move(source))), sessionsSeen_(EndedSessionCount()) {
  DefaultButtonMap();
}

void TVnInputControl::DefaultButtonMap() {
  if (!DirectInput->HasJoystick) {
    ButtonMap.fill(-1);
    return;
  }
  const TVnJoystick& joystick = *DirectInput->Joystick;
  // Slot i feeds bit i of the button byte, so the order must follow the kButton constants: slot 0
  // is 0x01, slot 5 is 0x20 for Start. Without a button named Start the last slot stays -1.
  ButtonMap = {joystick.IsSideWinder ? 1 : 0, joystick.IsSideWinder ? 0 : 1, -1, -1, -1, joystick.StartButton};
}

void TVnInputControl::UpdateInput() {
  Previous = Current;
  FPrevious = FCurrent;
  Current = {0, 0};
  if (sessionsSeen_ != EndedSessionCount()) {
    sessionsSeen_ = EndedSessionCount();
    // Only a request: each device clears its own flag at its next successful reading, so a failed
    // one does not lose it.
    keyboardUsedUp_.pending = joystickUsedUp_.pending = true;
  }
  if (DirectInput->HasJoystick) ReadJoystick();
  ReadKeyboard();
  // Previous 0x01 and Current 0x05 give Newly 0x04: a bit that stays held is reported once.
  for (int i = 0; i < 2; ++i) Newly[i] = Current[i] & ~Previous[i];
}

void TVnInputControl::ReadJoystick() {
  if (!DirectInput->Joystick->Read(JoyState)) return;
  std::array<std::uint8_t, 2> held{};
  for (int i = 0; i < kMappedButtons; ++i) {
    const std::int32_t button = ButtonMap[i];
    // The range test comes first because the map may hold any number, which must not index the
    // button array.
    if (button >= 0 && button < kJoystickButtons && Held(JoyState.buttons[button])) {
      held[kButtons] |= static_cast<std::uint8_t>(1u << i);
    }
  }
  // The dead zone is -32..31; of a diagonal up-right only up counts, of
  // down-left only down.
  std::uint8_t& directions = held[kDirections];
  // The two chains are separate, so the other diagonals set two bits: x = -100, y = -100 gives up
  // and left, 0x09, and x = 100, y = 100 gives right and down, 0x06.
  if (JoyState.y < -32) {
    directions |= kDirectionUp;
  } else if (JoyState.x > 31) {
    directions |= kDirectionRight;
  }
  if (JoyState.y > 31) {
    directions |= kDirectionDown;
  } else if (JoyState.x < -32) {
    directions |= kDirectionLeft;
  }
  if (std::exchange(joystickUsedUp_.pending, false)) joystickUsedUp_.bits = held;
  const std::array<std::uint8_t, 2> left = LeaveOutUsedUp(held, joystickUsedUp_.bits);
  for (int i = 0; i < 2; ++i) Current[i] |= left[i];
}

void TVnInputControl::ReadKeyboard() {
  // A keyboard that cannot be read leaves the function keys as they were, so
  // no edge is seen until it can.
  if (!DirectInput->Keyboard->Read(Keys)) return;
  // Taken once for the whole reading, since both the function keys and the logical bits below
  // depend on it.
  const bool handOver = std::exchange(keyboardUsedUp_.pending, false);
  for (int i = 0; i < kFunctionKeys; ++i) {
    // Relies on the codes of F1 to F10 being consecutive.
    const bool held = Held(Keys[dik::kF1 + i]);
    bool& usedUp = keyboardUsedUp_.functionKeys[i];
    // A key held at the hand-over stays used up while it is down; once let go, handOver is false
    // again and the next press counts.
    usedUp = held && (usedUp || handOver);
    FCurrent[i] = held && !usedUp;
  }
  std::array<std::uint8_t, 2> held{};
  for (const KeyBinding& k : kKeyBindings) {
    if (Held(Keys[k.key])) held[k.byte] |= k.bit;
  }
  // The mark is on the logical bit, not the key: while Z is still down after a dialog, pressing
  // Space as well does not decide either. The joystick has its own marks, so its button does.
  if (handOver) keyboardUsedUp_.bits = held;
  const std::array<std::uint8_t, 2> left = LeaveOutUsedUp(held, keyboardUsedUp_.bits);
  for (int i = 0; i < 2; ++i) Current[i] |= left[i];
}

}  // namespace vn
