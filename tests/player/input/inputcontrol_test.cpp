/*
 * Checks how raw keyboard and joystick state becomes the two logical bytes, buttons and
 * directions, that the game reads. A scripted source stands in for the devices: a test sets what
 * is held or failing, runs a frame with UpdateInput, then looks at Current (held now) and Newly
 * (gone down since the frame before). State carries over from frame to frame, in the source as
 * well as in the control, so the order of steps within a test matters. JoystickButtonNames and the
 * source factory are global and outlive a single control.
 */
#include "player/input/inputcontrol.h"

#include <SDL_keyboard.h>
#include <gtest/gtest.h>

#include "player/platform/scriptedinputsource.h"

namespace vn {
namespace {

// An input state over a scripted source the test keeps a handle on.
struct Rig {
  // The raw pointer is taken before the move, because ownership of the source passes to the
  // control. It is valid as long as that control lives.
  explicit Rig(std::optional<JoystickInfo> joystick = std::nullopt) {
    auto s = std::make_unique<ScriptedInputSource>(std::move(joystick));
    source = s.get();
    control = std::make_unique<TVnInputControl>(std::move(s));
  }
  // Runs one frame and gives its newly pressed buttons.
  std::uint8_t Frame() {
    // Gives the buttons byte alone; directions have to be read from the control afterwards.
    control->UpdateInput();
    return control->Newly[kButtons];
  }

  ScriptedInputSource* source;
  std::unique_ptr<TVnInputControl> control;
};

JoystickInfo Pad(std::string name, std::vector<std::string> buttons) { return {std::move(name), std::move(buttons)}; }

TEST(InputControl, HeldButtonIsNewOnlyInItsFirstFrame) {
  Rig rig;
  // Z and Space are both 決定: together they are one press, and letting go of
  // one while the other is held is no new press.
  struct Step {
    // The steps run on one rig and depend on each other. In the fourth, Z is let go while Space
    // stays down, so the logical bit never drops and nothing is new; a new press needs the fifth
    // step, with both keys up.
    bool z, space;
    std::uint8_t current, newly;
  } steps[] = {
      {true, false, kButtonDecide, kButtonDecide},
      {true, false, kButtonDecide, 0},
      {true, true, kButtonDecide, 0},
      {false, true, kButtonDecide, 0},
      {false, false, 0, 0},
      {true, true, kButtonDecide, kButtonDecide},
  };
  for (const Step& s : steps) {
    s.z ? rig.source->Hold(dik::kZ) : rig.source->Release(dik::kZ);
    s.space ? rig.source->Hold(dik::kSpace) : rig.source->Release(dik::kSpace);
    EXPECT_EQ(rig.Frame(), s.newly);
    EXPECT_EQ(rig.control->Current[kButtons], s.current);
  }
}

TEST(InputControl, EveryKeySetsItsBit) {
  struct Case {
    SDL_Scancode scancode;
    int byte;
    std::uint8_t bit;
  } cases[] = {
      {SDL_SCANCODE_SPACE, kButtons, kButtonDecide},     {SDL_SCANCODE_Z, kButtons, kButtonDecide},
      {SDL_SCANCODE_RETURN, kButtons, kButtonDecide},    {SDL_SCANCODE_KP_ENTER, kButtons, kButtonDecide},
      {SDL_SCANCODE_ESCAPE, kButtons, kButtonCancel},    {SDL_SCANCODE_X, kButtons, kButtonCancel},
      {SDL_SCANCODE_N, kButtons, kButtonCancel},         {SDL_SCANCODE_LSHIFT, kButtons, kButtonShift},
      {SDL_SCANCODE_RSHIFT, kButtons, kButtonShift},     {SDL_SCANCODE_LCTRL, kButtons, kButtonControl},
      {SDL_SCANCODE_RCTRL, kButtons, kButtonControl},    {SDL_SCANCODE_PAUSE, kButtons, kButtonStop},
      {SDL_SCANCODE_DELETE, kButtons, kButtonStop},      {SDL_SCANCODE_STOP, kButtons, kButtonStop},
      {SDL_SCANCODE_PRINTSCREEN, kButtons, kButtonSysRq}, {SDL_SCANCODE_TAB, kButtons, kButtonTab},
      {SDL_SCANCODE_UP, kDirections, kDirectionUp},      {SDL_SCANCODE_KP_8, kDirections, kDirectionUp},
      {SDL_SCANCODE_RIGHT, kDirections, kDirectionRight}, {SDL_SCANCODE_KP_6, kDirections, kDirectionRight},
      {SDL_SCANCODE_DOWN, kDirections, kDirectionDown},  {SDL_SCANCODE_KP_2, kDirections, kDirectionDown},
      {SDL_SCANCODE_LEFT, kDirections, kDirectionLeft},  {SDL_SCANCODE_KP_4, kDirections, kDirectionLeft},
      {SDL_SCANCODE_A, kButtons, 0},                     {SDL_SCANCODE_KP_5, kDirections, 0},
  };
  for (const Case& c : cases) {
    // A fresh rig per key, so a key held for one case cannot leak into the next.
    Rig rig;
    std::uint8_t sdl[SDL_NUM_SCANCODES] = {};
    sdl[c.scancode] = 1;
    // Going through the SDL conversion tests two tables at once: scancode to key code, and key
    // code to logical bit.
    const KeyboardState keys = KeyboardStateFromSdl(sdl, SDL_NUM_SCANCODES);
    for (int k = 0; k < 256; ++k) {
      if (keys[k]) rig.source->Hold(static_cast<std::uint8_t>(k));
    }
    rig.Frame();
    EXPECT_EQ(rig.control->Current[c.byte], c.bit) << SDL_GetScancodeName(c.scancode);
    // 1 - c.byte picks the other byte, which relies on kButtons and kDirections being 0 and 1. For
    // A and keypad 5 the expected bit is 0, so both bytes must stay empty.
    EXPECT_EQ(rig.control->Current[1 - c.byte], 0) << SDL_GetScancodeName(c.scancode);
  }
}

TEST(InputControl, FunctionKeyEdges) {
  Rig rig;
  // Function keys are counted from 0, and their key codes are consecutive from F1, so 3 serves
  // both as the index and as the offset from kF1.
  const int f4 = 3;
  // An edge is measured against the last state that could be read, not against the previous frame.
  // Step 6 is a press because step 3 last read the key as up; step 8 is none because step 6 last
  // read it as down.
  struct Step {
    bool held, keyboardFails, pressed;
  } steps[] = {
      {true, false, true},   // F4 goes down
      {true, false, false},  // held across frames: one press
      {false, false, false},
      {true, true, false},   // pressed while the keyboard cannot be read
      {true, true, false},
      {true, false, true},   // seen once the keyboard is back and the key still down
      {false, true, false},  // released unseen ...
      {true, false, false},  // ... so no edge: the last state read was down
  };
  for (const Step& s : steps) {
    s.held ? rig.source->Hold(dik::kF1 + f4) : rig.source->Release(dik::kF1 + f4);
    rig.source->FailKeyboard(s.keyboardFails);
    rig.Frame();
    EXPECT_EQ(rig.control->FunctionKeyPressed(f4), s.pressed);
  }
  // One attempt to acquire the keyboard again for each of the three steps in which it fails.
  EXPECT_EQ(rig.source->KeyboardAcquires(), 3);

  // F1 and F10 are the ends of the range.
  rig.source->Hold(dik::kF1);
  // F4 is still down from the last step, but F1 and F10 were up, so both count as fresh presses.
  rig.source->Hold(dik::kF10);
  rig.Frame();
  EXPECT_TRUE(rig.control->FunctionKeyPressed(0));
  EXPECT_TRUE(rig.control->FunctionKeyPressed(9));
}

TEST(InputControl, UnreadableKeyboardContributesNothing) {
  Rig rig(Pad("Pad", {"Button 0", "Button 1"}));
  rig.source->Hold(dik::kEscape);
  rig.source->HoldButton(0);
  rig.source->FailKeyboard(true);
  EXPECT_EQ(rig.Frame(), kButtonDecide);  // the joystick still counts
  EXPECT_EQ(rig.control->Current[kButtons], kButtonDecide);
}

TEST(InputControl, AxesWithDeadZoneAndDiagonals) {
  struct Case {
    // The dead zone runs from -32 to 31, so the first values that count are -33 and 32. Negative y
    // is up. Two of the four diagonals give a single direction, the vertical one.
    std::int32_t x, y;
    std::uint8_t directions;
  } cases[] = {
      {-32, 0, 0},
      {31, 0, 0},
      {0, -32, 0},
      {0, 31, 0},
      {-33, 0, kDirectionLeft},
      {32, 0, kDirectionRight},
      {0, -33, kDirectionUp},
      {0, 32, kDirectionDown},
      {-256, 255, kDirectionDown},                    // down-left: down only
      {255, -256, kDirectionUp},                      // up-right: up only
      {-33, -33, kDirectionUp | kDirectionLeft},      // up-left: both
      {32, 32, kDirectionRight | kDirectionDown},     // down-right: both
  };
  Rig rig(Pad("Pad", {}));
  for (const Case& c : cases) {
    rig.source->SetAxes(c.x, c.y);
    rig.Frame();
    EXPECT_EQ(rig.control->Current[kDirections], c.directions) << c.x << "," << c.y;
  }
}

TEST(InputControl, ButtonLayouts) {
  struct Case {
    std::string name;
    std::vector<std::string> buttons;
    // Slots in order: decide, cancel, shift, control, stop, start. A value is a joystick button
    // number, or -1 for none. The SideWinder name swaps the first two, and the last slot is the
    // position of the button called Start: 3 in the first list, 4 in the second.
    std::array<std::int32_t, 6> map;
  } cases[] = {
      {"Microsoft SideWinder Game Pad Pro", {"A", "B", "C", "Start"}, {1, 0, -1, -1, -1, 3}},
      {"Generic USB Pad", {"A", "B", "Back", "Guide", "Start"}, {0, 1, -1, -1, -1, 4}},
      {"sidewinder lookalike", {"Button 0", "Button 1", "start"}, {0, 1, -1, -1, -1, -1}},  // both tests are exact
  };
  for (const Case& c : cases) {
    Rig rig(Pad(c.name, c.buttons));
    // No frame has run yet: the map and the global list of names are filled in during
    // construction.
    EXPECT_EQ(rig.control->ButtonMap, c.map) << c.name;
    EXPECT_EQ(JoystickButtonNames, c.buttons);
  }
}

TEST(InputControl, MappedButtonsSetTheirBits) {
  Rig rig(Pad("Microsoft SideWinder", {"A", "B", "C", "X", "Y", "Z", "L", "R", "Start", "M"}));
  // Replaces the map chosen at construction; the next frame already goes by the new numbers.
  // Button 9 is left out and so must set no bit.
  rig.control->ButtonMap = {1, 0, 2, 3, 4, 8};
  struct Case {
    int button;
    std::uint8_t bits;
  } cases[] = {{1, kButtonDecide}, {0, kButtonCancel}, {2, kButtonShift}, {3, kButtonControl},
               {4, kButtonStop},   {8, kButtonStart},  {9, 0}};
  for (const Case& c : cases) {
    // Without this the buttons of earlier cases would stay held and add their bits.
    rig.source->ReleaseAll();
    rig.source->HoldButton(c.button);
    rig.Frame();
    EXPECT_EQ(rig.control->Current[kButtons], c.bits) << c.button;
  }
  // Two logical buttons on one joystick button both count; numbers from a
  // settings file that are no button map nothing.
  rig.control->ButtonMap = {9, 9, -1, 32, 99, -7};
  rig.source->HoldButton(9);
  rig.Frame();
  EXPECT_EQ(rig.control->Current[kButtons], kButtonDecide | kButtonCancel);
}

TEST(InputControl, UnreadableJoystickContributesNothing) {
  Rig rig(Pad("Pad", {"A", "B"}));
  rig.source->HoldButton(0);
  rig.source->SetAxes(-100, 0);
  // The keyboard holds cancel while the joystick holds decide and left, so the result tells which
  // device was heard.
  rig.source->Hold(dik::kX);

  rig.source->FailJoystickPoll(true);
  rig.Frame();
  EXPECT_EQ(rig.control->Current[kButtons], kButtonCancel);
  EXPECT_EQ(rig.control->Current[kDirections], 0);
  EXPECT_EQ(rig.source->JoystickAcquires(), 1);

  rig.source->FailJoystickPoll(false);
  // Now the poll succeeds and the read after it fails; the outcome must be the same as for a
  // failed poll.
  rig.source->FailJoystickRead(true);
  rig.Frame();
  EXPECT_EQ(rig.control->Current[kButtons], kButtonCancel);

  rig.source->FailJoystickRead(false);
  // Cancel was held through the failures and is not new. Decide was never seen during them, so it
  // counts as pressed in the first readable frame.
  EXPECT_EQ(rig.Frame(), kButtonDecide);
  EXPECT_EQ(rig.control->Current[kDirections], kDirectionLeft);
}

TEST(InputControl, NoJoystick) {
  // Filled beforehand to show that a control without a joystick clears the names an earlier one
  // left.
  JoystickButtonNames = {"left over"};
  Rig rig;
  EXPECT_EQ(rig.control->ButtonMap, (std::array<std::int32_t, 6>{-1, -1, -1, -1, -1, -1}));
  EXPECT_TRUE(JoystickButtonNames.empty());
  rig.Frame();
  EXPECT_EQ(rig.source->JoystickAcquires(), 0);
}

TEST(InputControl, DefaultConstructorUsesTheFactory) {
  ScriptedInputSource* made = nullptr;
  // The factory holds a reference to the local variable, so it has to be taken out again before
  // this test ends.
  SetInputSourceFactory([&made] {
    auto s = std::make_unique<ScriptedInputSource>();
    made = s.get();
    return s;
  });
  TVnInputControl control;
  // Construction has already fetched the source, so clearing the factory here does not affect the
  // control.
  SetInputSourceFactory(nullptr);
  ASSERT_NE(made, nullptr);
  made->Hold(dik::kUp);
  control.UpdateInput();
  EXPECT_EQ(control.Newly[kDirections], kDirectionUp);
}

}  // namespace
}  // namespace vn
