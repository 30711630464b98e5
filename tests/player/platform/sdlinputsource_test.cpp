/*
 * Checks how raw SDL joystick input becomes game input. Two tests call the axis scaling and the
 * button naming directly; the others attach a virtual joystick, build a TVnInputControl over an
 * SdlInputSource and read what UpdateInput leaves in its state. The joystick has to be attached
 * before the control is built, as the button names and map are checked straight after
 * construction.
 */
#include "player/platform/sdlinputsource.h"

#include <gtest/gtest.h>

#include "player/input/inputcontrol.h"

namespace vn {
namespace {

// The expected values are the axis divided by 128 and rounded down, not towards zero: -4097 / 128
// is about -32.01 and gives -33, just outside the dead zone, where truncation would give -32,
// still inside.
TEST(SdlInputSource, AxisScale) {
  // With the dead zone of -32..31 this puts the thresholds at -4097 and 4096.
  struct Case {
    std::int16_t sdl;
    std::int32_t scaled;
  } cases[] = {{-32768, -256}, {32767, 255}, {0, 0}, {-1, -1}, {-4096, -32}, {-4097, -33}, {4095, 31}, {4096, 32}};
  for (const Case& c : cases) EXPECT_EQ(JoystickAxisFromSdl(c.sdl), c.scaled) << c.sdl;
}

TEST(SdlInputSource, ButtonNames) {
  // Button 2 is bound twice and keeps its first name, 3 has a name that passes through unchanged,
  // 7 lies past the five buttons and is dropped, and 1 and 4 have no binding and are named by
  // number.
  const std::vector<std::pair<int, std::string>> bindings = {
      {0, "a"}, {2, "start"}, {2, "back"}, {3, "newbutton"}, {7, "b"}};
  EXPECT_EQ(NameJoystickButtons(5, bindings),
            (std::vector<std::string>{"A", "Button 1", "Start", "newbutton", "Button 4"}));
}

// SDL's virtual joysticks stand in for real ones.
class VirtualJoystickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    if (SDL_NumJoysticks() != 0) GTEST_SKIP() << "a real joystick is attached";
  }
  // This runs after a skip too, so the loop stops at a real joystick instead of trying to detach
  // it.
  void TearDown() override {
    while (SDL_NumJoysticks() > 0 && SDL_JoystickIsVirtual(0)) SDL_JoystickDetachVirtual(0);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }

  // Attaches a joystick and gives a handle on it for setting its state.
  SDL_Joystick* Attach(const char* name, SDL_JoystickType type, int buttons) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = static_cast<Uint16>(type);
    desc.naxes = 2;
    desc.nbuttons = static_cast<Uint16>(buttons);
    desc.name = name;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    EXPECT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    handles_.emplace_back(joystick, SDL_JoystickClose);
    return joystick;
  }

  std::vector<std::unique_ptr<SDL_Joystick, void (*)(SDL_Joystick*)>> handles_;
};

TEST_F(VirtualJoystickTest, ControllerWithMapping) {
  SDL_Joystick* pad = Attach("Microsoft SideWinder Test Pad", SDL_JOYSTICK_TYPE_GAMECONTROLLER, 8);
  TVnInputControl control(std::make_unique<SdlInputSource>());
  EXPECT_EQ(JoystickButtonNames,
            (std::vector<std::string>{"A", "B", "X", "Y", "Back", "Guide", "Start", "Left Stick"}));
  // The map holds button indices, -1 for none: B (1) comes first, A (0) second and Start (6) last,
  // so pressing 1 below means decide.
  EXPECT_EQ(control.ButtonMap, (std::array<std::int32_t, 6>{1, 0, -1, -1, -1, 6}));

  SDL_JoystickSetVirtualAxis(pad, 0, -4097);
  SDL_JoystickSetVirtualAxis(pad, 1, 4095);
  SDL_JoystickSetVirtualButton(pad, 6, SDL_PRESSED);
  SDL_JoystickSetVirtualButton(pad, 1, SDL_PRESSED);
  control.UpdateInput();
  EXPECT_EQ(control.JoyState.x, -33);
  EXPECT_EQ(control.JoyState.y, 31);
  EXPECT_EQ(control.Current[kButtons], kButtonStart | kButtonDecide);
  EXPECT_EQ(control.Current[kDirections], kDirectionLeft);
}

TEST_F(VirtualJoystickTest, PlainJoystickAndReplugging) {
  Attach("USB Joystick", SDL_JOYSTICK_TYPE_UNKNOWN, 3);
  TVnInputControl control(std::make_unique<SdlInputSource>());
  EXPECT_EQ(JoystickButtonNames, (std::vector<std::string>{"Button 0", "Button 1", "Button 2"}));
  EXPECT_EQ(control.ButtonMap, (std::array<std::int32_t, 6>{0, 1, -1, -1, -1, -1}));

  SDL_JoystickDetachVirtual(0);
  control.UpdateInput();
  EXPECT_EQ(control.Current[kButtons], 0);

  // The button is pressed before the joystick is reopened and stays down, so the second update can
  // still see it.
  SDL_Joystick* again = Attach("USB Joystick", SDL_JOYSTICK_TYPE_UNKNOWN, 3);
  SDL_JoystickSetVirtualButton(again, 0, SDL_PRESSED);
  control.UpdateInput();  // the poll fails and the joystick is opened again
  control.UpdateInput();
  EXPECT_EQ(control.Current[kButtons], kButtonDecide);
}

}  // namespace
}  // namespace vn
