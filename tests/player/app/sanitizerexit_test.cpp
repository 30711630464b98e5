// The sanitizer build of the program, started and closed again and again on a
// private X server without a session D-Bus: every orderly close ends with exit
// code 0, so a leak inside a system library (listed in tests/lsan.supp) never
// fails a run by chance. Only in the sanitizer build; skipped where Xvfb, xwd
// or xdotool is not installed.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "support/programrun.h"
#include "support/tempfolder.h"
#include "support/xvfbserver.h"
#include "tools/demo/demogame.h"

namespace {

using namespace std::chrono_literals;

TEST(SanitizerBuild, EveryOrderlyCloseExitsWithZero) {
#if !defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "only the sanitizer build reports leaks at exit";
#endif
  for (const char* tool : {"Xvfb", "xwd", "xdotool"}) {
    if (!testsupport::Installed(tool)) GTEST_SKIP() << tool << " is not installed: the tests on a real X server are skipped";
  }
  testsupport::XvfbServer server({"-br"}, "xdotool getmouselocation");
  ASSERT_TRUE(server.Up()) << "Xvfb did not start";
  testsupport::TempFolder game, runtime;
  demo::WriteDemoGame(game.Path());
  testsupport::ProgramCopy copy;
  const auto env = testsupport::EnvironmentWith(testsupport::OnDisplayWithoutSessionBus(server.Display(), runtime.Path()));
  for (int run = 0; run < 4; ++run) {
    SCOPED_TRACE("run " + std::to_string(run + 1));
    testsupport::RunningProgram program({copy.Program(), game.Path()}, env);
    ASSERT_TRUE(testsupport::WaitUntilShown(program, server.Display(), 60s)) << program.Ended() << "\n" << program.Said();
    EXPECT_EQ(program.Close(), "exit 0") << program.Said();
  }
}

}  // namespace
