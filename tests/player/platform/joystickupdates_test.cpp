// While frames run the game reads the joystick itself once a frame, so SDL
// need not look for joysticks at every look at the events; dialogs (run with
// the clock off) rely on SDL's own updates again.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "player/platform/timer.h"

namespace vn {
namespace {

std::string AutoUpdate() {
  const char* value = SDL_GetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS);
  return value ? value : "";
}

TEST(JoystickUpdates, SdlLeavesThemToTheFramesWhileTheClockRuns) {
  Application app;
  ManualClock clock;
  TVnTimer timer(app, clock);
  timer.SetEnabled(true);
  EXPECT_EQ(AutoUpdate(), "0");
  app.SetActive(false);  // no frames while inactive
  EXPECT_EQ(AutoUpdate(), "1");
  app.SetActive(true);
  EXPECT_EQ(AutoUpdate(), "0");
  timer.SetEnabled(false);  // around a dialog
  EXPECT_EQ(AutoUpdate(), "1");
}

}  // namespace
}  // namespace vn
