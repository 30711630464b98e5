// Every test program runs on SDL's dummy drivers, even when started from a
// shell that chose real ones: a run from a desktop or a machine without sound
// must neither open windows nor fail for want of a device.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <climits>
#include <string>

namespace {

TEST(TestMain, SdlRunsOnDummyDriversWhateverTheShellSet) {
  EXPECT_STREQ(std::getenv("SDL_VIDEODRIVER"), "dummy");
  EXPECT_STREQ(std::getenv("SDL_AUDIODRIVER"), "dummy");
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "dummy");
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (std::getenv("VARNEL_TESTMAIN_CHILD")) return;

  // The same checks in a copy of this program started with real drivers and
  // no display to show them on.
  char self[PATH_MAX] = {};
  ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
  const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY VARNEL_TESTMAIN_CHILD=1 ") +
                              "SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=pulseaudio '" + self +
                              "' --gtest_filter=TestMain.SdlRunsOnDummyDriversWhateverTheShellSet >/dev/null 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

}  // namespace
