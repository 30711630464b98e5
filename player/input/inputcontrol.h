// The logical input state: once per frame the keyboard and the first joystick
// are folded into eight buttons and four directions (current, previous and
// newly pressed) and the function keys F1..F10 (current and previous). Every
// task, window and the per-frame function read it through `InputControl`.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "player/platform/inputsource.h"

namespace vn {

// Bits of byte 0 of Previous/Current/Newly.
inline constexpr std::uint8_t kButtonDecide = 0x01;   // 決定
inline constexpr std::uint8_t kButtonCancel = 0x02;   // キャンセル
inline constexpr std::uint8_t kButtonShift = 0x04;    // シフト
inline constexpr std::uint8_t kButtonControl = 0x08;  // コントロール
inline constexpr std::uint8_t kButtonStop = 0x10;     // ストップ
inline constexpr std::uint8_t kButtonStart = 0x20;
inline constexpr std::uint8_t kButtonSysRq = 0x40;
inline constexpr std::uint8_t kButtonTab = 0x80;
// Bits of byte 1.
inline constexpr std::uint8_t kDirectionUp = 0x01;
inline constexpr std::uint8_t kDirectionRight = 0x02;
inline constexpr std::uint8_t kDirectionDown = 0x04;
inline constexpr std::uint8_t kDirectionLeft = 0x08;
// The two bytes.
inline constexpr int kButtons = 0;
inline constexpr int kDirections = 1;

inline constexpr int kFunctionKeys = 10;    // F1..F10, index 0..9
// The index of each function key in FPrevious and FCurrent.
namespace fkey {
inline constexpr int kF1 = 0, kF2 = 1, kF3 = 2, kF4 = 3, kF5 = 4, kF6 = 5, kF7 = 6, kF8 = 7, kF9 = 8, kF10 = 9;
}  // namespace fkey
inline constexpr int kMappedButtons = 6;    // 決定, キャンセル, シフト, コントロール, ストップ, Start
inline constexpr int kJoystickButtons = 32;

class TVnDirectInput;

class TVnDirectInputDevice {
 public:
  explicit TVnDirectInputDevice(TVnDirectInput& owner) : Owner(owner) {}
  virtual ~TVnDirectInputDevice() = default;
  TVnDirectInputDevice(const TVnDirectInputDevice&) = delete;
  TVnDirectInputDevice& operator=(const TVnDirectInputDevice&) = delete;

  TVnDirectInput& Owner;
};

class TVnKeyboard : public TVnDirectInputDevice {
 public:
  using TVnDirectInputDevice::TVnDirectInputDevice;
  // On failure the keyboard is acquired again and `keys` is left as it was.
  bool Read(KeyboardState& keys);
};

class TVnJoystick : public TVnDirectInputDevice {
 public:
  // Adds the joystick's button names to JoystickButtonNames.
  explicit TVnJoystick(TVnDirectInput& owner);
  // Poll, then read; on failure the joystick is acquired again (poll) or the
  // frame is skipped (read), and `state` is left as it was.
  bool Read(JoystickState& state);

  bool IsSideWinder = false;  // the product name contains "SideWinder"
  int StartButton = -1;       // index of the button named "Start", -1 when none
};

class TVnDirectInput {
 public:
  explicit TVnDirectInput(std::unique_ptr<InputSource> source);
  ~TVnDirectInput();  // joystick, keyboard, then the source

  std::unique_ptr<InputSource> Interface;
  std::unique_ptr<TVnKeyboard> Keyboard;
  std::unique_ptr<TVnJoystick> Joystick;  // only with a joystick
  bool HasJoystick = false;
};

class TVnInputControl {
 public:
  // The source the default constructor uses: the one made by the factory set
  // with SetInputSourceFactory, else SDL's.
  TVnInputControl();
  explicit TVnInputControl(std::unique_ptr<InputSource> source);

  // Once per frame, before the tasks run. Keys and buttons a dialog or
  // message box used (those held when the first frame after it reads them)
  // are left out until they are let go: the key that closed a dialog does
  // not act in the game as well, whether the game reads presses or held
  // buttons.
  void UpdateInput();
  // Keys and buttons held at the next reading are left out until let go, as
  // after a dialog: for a dialog that closed before this input state was made
  // (the open dialog at start-up, whose closing key would open the title menu).
  void LeaveOutHeldKeys() { keyboardUsedUp_.pending = joystickUsedUp_.pending = true; }
  // Joystick: 決定 and キャンセル on buttons 0 and 1 (1 and 0 on a SideWinder),
  // Start on the button named so; everything else unmapped.
  void DefaultButtonMap();

  // F(i+1) went down in this frame.
  bool FunctionKeyPressed(int i) const { return FCurrent[i] && !FPrevious[i]; }

  std::unique_ptr<TVnDirectInput> DirectInput;
  std::array<std::uint8_t, 2> Previous{};
  std::array<std::uint8_t, 2> Current{};
  std::array<std::uint8_t, 2> Newly{};
  JoystickState JoyState;
  KeyboardState Keys{};
  std::array<bool, kFunctionKeys> FPrevious{};
  std::array<bool, kFunctionKeys> FCurrent{};
  // The joystick button for each logical button; -1 (or any number that is no
  // button, as a settings file may give) maps nothing.
  std::array<std::int32_t, kMappedButtons> ButtonMap{};

 private:
  void ReadJoystick();
  void ReadKeyboard();

  // What each device held when first read after a dialog closed, while it
  // stays held.
  struct UsedUp {
    bool pending = false;  // a dialog has closed since the device was last read
    std::array<std::uint8_t, 2> bits{};
    std::array<bool, kFunctionKeys> functionKeys{};
  };
  unsigned sessionsSeen_;
  UsedUp keyboardUsedUp_, joystickUsedUp_;
};

// The one input state while a game object exists; null otherwise.
extern TVnInputControl* InputControl;

// The joystick's button names in button order (UTF-8), filled when the input
// state is made; empty without a joystick. The options dialog puts its "none"
// entry in front.
extern std::vector<std::string> JoystickButtonNames;

// Tests hand the program's input state a source of their own; null restores
// SDL's.
using InputSourceFactory = std::function<std::unique_ptr<InputSource>()>;
void SetInputSourceFactory(InputSourceFactory factory);

}  // namespace vn
