// Keys and joystick buttons that a dialog or message box used (those held as
// it closes, the one that closed it among them) reach the game neither as
// held nor as newly pressed until they are let go. The dialog here is a real
// Dear ImGui session on SDL's dummy driver, opened and closed while the
// scripted devices hold the key.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "player/input/inputcontrol.h"
#include "player/platform/application.h"
#include "player/platform/imguisession.h"
#include "player/platform/scriptedinputsource.h"
#include "player/platform/sdlwindow.h"

namespace vn {
namespace {

class HandOver : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sdl.Ok()) << SDL_GetError();
    window = std::make_unique<SdlWindow>();
    auto s = std::make_unique<ScriptedInputSource>(JoystickInfo{"Pad", {"Button 0", "Button 1", "Button 2"}});
    source = s.get();
    input = std::make_unique<TVnInputControl>(std::move(s));  // 決定 button 0, キャンセル button 1
  }

  // A dialog opens and closes between two frames of the game.
  void Dialog() { ImGuiSession session(*window, app); }
  void Frame() { input->UpdateInput(); }
  bool Held(int byte, std::uint8_t bit) const { return (input->Current[byte] & bit) != 0; }
  bool New(int byte, std::uint8_t bit) const { return (input->Newly[byte] & bit) != 0; }

  SdlSession sdl;
  Application app;
  std::unique_ptr<SdlWindow> window;
  ScriptedInputSource* source = nullptr;
  std::unique_ptr<TVnInputControl> input;
};

// What the closing key or button is: a key code or a joystick button, and
// the logical bit it sets.
struct Closer {
  const char* name;
  std::optional<std::uint8_t> key;
  int button;
  int byte;
  std::uint8_t bit;
};

const Closer kClosers[] = {
    {"Escape", dik::kEscape, -1, kButtons, kButtonCancel},   {"Return", dik::kReturn, -1, kButtons, kButtonDecide},
    {"keypad Enter", dik::kNumpadEnter, -1, kButtons, kButtonDecide}, {"Space", dik::kSpace, -1, kButtons, kButtonDecide},
    {"Z", dik::kZ, -1, kButtons, kButtonDecide},             {"X", dik::kX, -1, kButtons, kButtonCancel},
    {"N", dik::kN, -1, kButtons, kButtonCancel},             {"joystick 決定", std::nullopt, 0, kButtons, kButtonDecide},
    {"joystick キャンセル", std::nullopt, 1, kButtons, kButtonCancel}, {"an arrow key", dik::kUp, -1, kDirections, kDirectionUp},
};

void Press(ScriptedInputSource& source, const Closer& c) { c.key ? source.Hold(*c.key) : source.HoldButton(c.button); }
void Release(ScriptedInputSource& source, const Closer& c) {
  c.key ? source.Release(*c.key) : source.ReleaseButton(c.button);
}

TEST_F(HandOver, TheKeyThatClosedADialogActsOnlyOnceLetGoAndPressedAgain) {
  for (const Closer& c : kClosers) {
    SCOPED_TRACE(c.name);
    Frame();
    Press(*source, c);  // goes down while the dialog is open, and closes it
    Dialog();
    for (int frame = 0; frame < 3; ++frame) {
      Frame();
      EXPECT_FALSE(Held(c.byte, c.bit));
      EXPECT_FALSE(New(c.byte, c.bit));
    }
    Release(*source, c);
    Frame();
    Press(*source, c);
    Frame();
    EXPECT_TRUE(New(c.byte, c.bit));
    EXPECT_TRUE(Held(c.byte, c.bit));
    Release(*source, c);
  }
}

TEST_F(HandOver, OnlyWhatWasHeldAsTheDialogClosedIsUsedUp) {
  // Escape closed the dialog; Z goes down afterwards and is 決定 at once,
  // while キャンセル waits for Escape to be let go.
  Frame();
  source->Hold(dik::kEscape);
  Dialog();
  Frame();
  source->Hold(dik::kZ);
  Frame();
  EXPECT_EQ(input->Newly[kButtons], kButtonDecide);
  EXPECT_EQ(input->Current[kButtons], kButtonDecide);
  // キャンセル on the joystick is another device: not used up.
  source->HoldButton(1);
  Frame();
  EXPECT_EQ(input->Newly[kButtons], kButtonCancel);

  // Closed with the mouse: nothing held, nothing used up.
  source->ReleaseAll();
  Frame();
  Dialog();
  Frame();
  source->Hold(dik::kEscape);
  Frame();
  EXPECT_EQ(input->Newly[kButtons], kButtonCancel);
}

TEST_F(HandOver, AFunctionKeyHeldAsTheDialogClosedIsNoNewPress) {
  Frame();
  source->Hold(dik::kF10);
  Dialog();
  Frame();
  EXPECT_FALSE(input->FunctionKeyPressed(fkey::kF10));
  EXPECT_FALSE(input->FCurrent[fkey::kF10]);
  source->Release(dik::kF10);
  Frame();
  source->Hold(dik::kF10);
  Frame();
  EXPECT_TRUE(input->FunctionKeyPressed(fkey::kF10));
}

TEST_F(HandOver, ADeviceThatCannotBeReadAfterTheDialogHandsOverWhenItCanAgain) {
  Frame();
  source->Hold(dik::kEscape);
  source->HoldButton(0);
  Dialog();
  source->FailKeyboard(true);
  source->FailJoystickRead(true);
  Frame();
  source->FailKeyboard(false);
  source->FailJoystickRead(false);
  Frame();
  EXPECT_EQ(input->Current[kButtons], 0);
  EXPECT_EQ(input->Newly[kButtons], 0);
}

TEST_F(HandOver, ADialogBeforeTheInputStateWasMadeUsesUpWhatItsClosingLeftHeld) {
  // The open dialog at start-up runs before the game makes its input state;
  // Return chose the game and is still down at the first frame.
  auto s = std::make_unique<ScriptedInputSource>(JoystickInfo{"Pad", {"Button 0", "Button 1"}});
  ScriptedInputSource& early = *s;
  early.Hold(dik::kReturn);
  early.HoldButton(0);
  Dialog();
  input = std::make_unique<TVnInputControl>(std::move(s));
  input->LeaveOutHeldKeys();
  Frame();
  EXPECT_EQ(input->Current[kButtons], 0);
  EXPECT_EQ(input->Newly[kButtons], 0);
  // A key that goes down afterwards acts at once; the used-up ones once let go.
  early.Hold(dik::kEscape);
  Frame();
  EXPECT_EQ(input->Newly[kButtons], kButtonCancel);
  early.ReleaseAll();
  Frame();
  early.Hold(dik::kReturn);
  Frame();
  EXPECT_EQ(input->Newly[kButtons], kButtonDecide);
}

}  // namespace
}  // namespace vn
